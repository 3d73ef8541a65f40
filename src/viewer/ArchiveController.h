#pragma once

#include "iff/FileSpan.h"
#include "platform/FileDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class ArchiveListing;
class ArchivePanel;
class QFrame;
class QSplitter;
class QWidget;
class TMemo;

// What the archive panel asks of the window it is in.
struct ArchiveHost {
    // Opens a path as Open does: an archive or a folder is listed, anything else opened.
    std::function<void(const QString& path)> OpenPath;
    // Opens an entry's bytes as a file; false when they are no IFF 2.5 file.
    std::function<bool(const FileSpan& entry)> OpenSpan;
    // What the panel has selected is opened as no file: the archive itself, or an entry that
    // is no IFF file, whose bytes show when given.
    std::function<void(const QString& name, const QStringList& lines, const FileSpan* bytes)>
        ShowUnopened;
    // A listing has shown: it goes first in the recent list, and the settings are written.
    std::function<void(const QString& path)> Listed;
};

// The archive or game folder open, left of the resource list: its panel, opening its entries,
// saving and extracting them, and reading an open entry again.
class ArchiveController {
public:
    // Puts the panel, hidden, left of the columns in the body.
    ArchiveController(QWidget& window, QFrame& body, QSplitter& columns, TMemo& details,
                      TApSaveDialog& saveDialog, ArchiveHost host);

    [[nodiscard]] ArchivePanel* Panel() const { return panel_; }
    [[nodiscard]] QSplitter* Splitter() const { return splitter_; }

    // Lists an archive or a folder in the panel; false for anything else, which is opened as
    // a file.
    bool OpenArchiveOrFolder(const QString& path);
    // The panel goes, and with it the listing and the room the window grew by.
    void Hide();

    // The panel's commands.
    void OpenFolder();
    void EntryChosen(std::size_t row);
    void SaveEntry();
    void Extract();
    void ExtractAll();

    // Reads the open entry's archive again and opens the entry of that name anew (a copy:
    // listing the archive again closes the open file); throws
    // ArchiveEntryError when the archive holds it no more.
    void ReloadEntry(FileSpan open);

    // The widths of the three columns as they are without the panel.
    [[nodiscard]] QList<int> ColumnSizes() const;
    // What the window grew by to make room for the panel.
    [[nodiscard]] int Room() const { return room_; }

private:
    void Show(std::shared_ptr<const ArchiveListing> listing);
    // Writes the rows of the open listing into a folder the user chooses.
    void ExtractRows(const std::vector<std::size_t>& rows);

    QWidget& window_;
    QSplitter& columns_;
    TMemo& details_;
    TApSaveDialog& saveDialog_;
    ArchiveHost host_;
    TApFolderDialog folderDialog_;
    ArchivePanel* panel_ = nullptr;
    QSplitter* splitter_ = nullptr;
    int room_ = 0;
    // The columns' widths before the panel took any of theirs.
    QList<int> columnsBefore_;
};
