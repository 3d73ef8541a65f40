#pragma once

#include "kinds/ChunkKinds.h"
#include "viewer/PreviewPane.h"
#include "viewer/ViewerState.h"

#include <QImage>
#include <QList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class OpenFile;
struct EntryBytes;
struct CDrawGroup;
struct LanguageEntry;

// What a show function did with its chunk, which picks the controls shown after it.
enum class PreviewOutcome {
    // Shown as its kind's row of the visibility table says.
    Shown,
    // A string table shown with its languages: the filter shows too.
    ShownWithLanguages,
    // Not shown: the prescribed controls stay as they were.
    NotShown,
};

// The previews of the chunks of the open file: the route of a selection to its show
// function, the visibility table applied after it, and what each preview decoded.
class PreviewController {
public:
    PreviewController(OpenFile& file, PreviewState& state, const PreviewPane& pane);

    // Shows the selected list entry: the file's summary, or the chunk's details and preview.
    void ShowSelection();
    // The chosen sprite, channel, draw group or language of the chunk shown.
    void ShowChosenSprite();
    void ShowChosenDrawGroup();
    void ShowChosenLanguage();
    // Selects the chunk that row `row` of the field view (counted from the header row 0)
    // links to.
    void FollowFieldLink(int row);
    // The next (step 1) or the previous (-1) sprite or group of the chunk shown, if any.
    void Page(int step);
    // The palette's colour readout at picture pixel (x, y).
    void ShowColourAt(int x, int y);
    // A new file: no preview control shows, the picture starts over.
    void StartNewFile();
    // The bytes of a file that is no IFF file, starting at `fileOffset` of the file on disk:
    // a text as text, anything else in the hex view.
    void ShowBytes(const EntryBytes& bytes, std::int64_t fileOffset);

    // The selected chunk record, or nothing for the "*File*" entry and no selection.
    [[nodiscard]] const CIFFType* SelectedChunk() const;
    // What Save Bitmap writes: the loaded file while a bitmap is showing, else the picture.
    [[nodiscard]] QImage ShownBitmap() const;
    // The columns' widths as they were before a wide view took room; nothing while none has.
    [[nodiscard]] const std::optional<QList<int>>& ColumnsBeforeLending() const {
        return lentFrom_;
    }
    // "of N" in the pane's corner while a spin edit is shown: how many it counts up to.
    void ShowEntryCount();
    // Runs `work` (an export, which decodes on its own within the whole budget of a decode)
    // with every image the previews hold let go, the pane's picture too, so the two never add
    // up; then shows the selection again at the sprite and group it showed.
    void WithImagesLetGo(const std::function<void()>& work);

private:
    using ShowFunction = PreviewOutcome (PreviewController::*)(const CIFFType&);
    static ShowFunction ShowFunctionFor(ChunkKindId kind);
    // Shows the chunk with the kind's show function, then the controls its outcome asks for.
    void ShowPreview(const ChunkKind& kind, const PreviewControls& controls, const CIFFType& chunk);
    // Shows, hides or keeps each preview control as the row says.
    void ApplyPreviewControls(const PreviewControls& controls);
    void HideAllPreviews();
    // A view wider than the pane (the hex view's 16 bytes and their text, the field view's
    // meanings) takes the room it needs from the details, then from the list, while it shows;
    // they get it back when another view shows.
    void FitPaneToView();
    [[nodiscard]] int WantedPaneWidth() const;
    // Lets go of what the last preview decoded and of the pane's screen image, before the next
    // decode, so that two decodes' worth of images never pile up. The pane keeps its picture:
    // a preview that fails leaves it shown.
    void ReleasePreviewImages(PreviewKind next);

    // The previews, one file each.
    PreviewOutcome ShowBitmapPreview(const CIFFType& chunk);
    PreviewOutcome ShowSpr2Preview(const CIFFType& chunk);
    PreviewOutcome ShowDrawGroupPreview(const CIFFType& chunk);
    PreviewOutcome ShowSprSharpPreview(const CIFFType& chunk);
    PreviewOutcome ShowPalettePreview(const CIFFType& chunk);
    PreviewOutcome ShowStringTable(const CIFFType& chunk);
    PreviewOutcome ShowNeighbourList(const CIFFType& chunk);
    PreviewOutcome ShowFieldView(const CIFFType& chunk);
    PreviewOutcome ShowHexPreview(const CIFFType& chunk);
    // A string table whose entries store their language: a Language column and the filter.
    void ShowLanguageTable(const std::vector<LanguageEntry>& entries);
    // The grid rows of the entries in the language the filter names.
    void FillLanguageGrid(const std::vector<LanguageEntry>& entries);
    // Shows the selected channel of SpriteSet entry `index`, or no picture when it has none.
    void ShowSpriteChannel(std::int64_t index);
    // Shows the composed picture of DrawGroupSet entry `index`, or an empty picture.
    void ShowDrawGroup(std::int64_t index);
    // Shows the group composed by depth, as the game draws it.
    void ShowDepthComposition(const CDrawGroup& group);

    OpenFile& file_;
    PreviewState& state_;
    PreviewPane pane_;
    // The file the bitmap preview loaded, as decoded, so Save Bitmap keeps an indexed
    // bitmap's colour table; null when the last bitmap preview failed.
    QImage loadedBitmap_;
    // The columns' widths before the pane took room from the details.
    std::optional<QList<int>> lentFrom_;
};
