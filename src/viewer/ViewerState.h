#pragma once

#include "drawgroups/DrawGroup.h"
#include "iff/ChunkRecord.h"
#include "iff/FileChunkSource.h"
#include "kinds/PreviewControls.h"
#include "objects/FieldView.h"
#include "objects/FieldViewContext.h"
#include "sprites/Spr2Decoder.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The file open in the window. Only Open replaces it, its table and its summary.
struct OpenFileState {
    // The open file's name as shown: its path, or "<archive path>/<entry name>".
    std::string CurrentFileName;
    // Where the open file's bytes are: the whole file, or the entry's range of its archive.
    FileSpan CurrentFile;
    std::vector<CIFFType> ChunkTable;
    // What the field views need of the open file's table, made anew with each table.
    std::optional<FieldViewContext> FieldContext;
    // The open file's chunk headers, serving the lookups of every selection while the file
    // on disk is unchanged.
    FileChunkIndex LookupIndex{std::string()};
    // The summary's lines as the "*File*" entry shows them.
    QStringList FileSummary;
};

// What the previews decoded for the chunk shown; each preview replaces only its own part.
struct PreviewState {
    ::PreviewKind PreviewKind = ::PreviewKind::None;
    std::vector<CSprite> SpriteSet;
    std::int32_t Spr2SpriteCount = 0;
    std::int32_t Spr2PaletteId = 0;
    std::vector<CDrawGroup> DrawGroupSet;
    std::int32_t DrawGroupCount = 0;
    // The layout version of that chunk, which tells what its entries hold.
    std::uint32_t DrawGroupVersion = 0;
    // What each row of the field view shown links to, row by row under the header.
    std::vector<std::optional<ChunkLink>> FieldLinks;

    // Lets go of the decoded images before another chunk is decoded; holding them would let
    // two decodes' worth of images pile up.
    void ReleaseDecodedImages() {
        SpriteSet.clear();
        DrawGroupSet.clear();
    }
};

// What every command of the window shares, alive for the whole run.
struct ViewerState : OpenFileState, PreviewState {};
