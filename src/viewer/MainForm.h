#pragma once

#include "platform/FileDialogs.h"
#include "viewer/RecentFiles.h"
#include "viewer/ViewerState.h"
#include "viewer/WindowSettings.h"

#include <QImage>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFileSystemWatcher;
class QHBoxLayout;
class ArchivePanel;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QFrame;
class QSplitter;
class QToolButton;
class ReloadBar;
class StatusBar;
class TCSpinEdit;
class THexView;
class TImage;
class TListBox;
class TMemo;
class TStringGrid;
class TZoomBar;
struct CDrawGroup;
struct ChunkLink;
class ArchiveListing;
struct CIFFType;
struct LanguageEntry;
struct PreviewControls;
struct ChunkKind;
enum class ChunkKindId;

// The main window: the command bar, the resource list, the details memo and the preview pane.
class TIFFForm : public QWidget {
    Q_OBJECT
public:
    explicit TIFFForm(ViewerState& state, QWidget* parent = nullptr);

    // Opens a file by name: the same path as Open after its dialog. An archive or a folder is
    // listed in the archive panel.
    void OpenFile(const QString& fileName);
    // Opens the file a span holds, a loose file or an archive entry, as Open opens a file;
    // returns whether it is an IFF 2.5 file, which is then the open file.
    bool OpenSpan(const FileSpan& file);

    // Event handlers.
    void FormCreate();
    void Button1Click();
    void TypeListClick();
    void SprNoChange();
    void DGRPNoChange();
    void Button2Click();
    void SaveBmpClick();
    void PreviewImageMouseMove(int x, int y);
    // F1: the help and about box, shown beside the window.
    void ShowAbout();
    // Reads the open file again, keeping the selected row where the new list has it.
    void ReloadClick();
    // Opens an entry of the recent list: files through OpenFile, as Open does.
    void OpenRecent(const QString& path);
    void ExportClick();
    void ExportAllClick();
    void CopyPictureClick();
    // The Hex choice shows the selected chunk again, as its bytes or as its own preview.
    void HexChoiceClick();
    // Puts the Hex choice in the command bar, after the export buttons.
    void PlaceHexChoice();
    // A double-click on row `row` of the field view (counted from the header row 0) selects
    // the chunk the row links to.
    void FieldGridDoubleClick(int row);
    // Shows the strings of the language chosen, or of all.
    void LanguageFilterChange();
    // The archive panel's commands (ArchiveCommands.cpp, ExtractCommand.cpp).
    void OpenFolderClick();
    void ArchiveEntryClick(std::size_t row);
    void SaveEntryClick();
    void ExtractClick();
    void ExtractAllClick();

    ViewerState& State;

    QFrame* Panel3 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* DGRPLabel = nullptr;
    QLabel* SprLabel = nullptr;
    QLabel* Spr1Label = nullptr;
    TCSpinEdit* SprNo = nullptr;
    TCSpinEdit* DGRPNo = nullptr;
    QRadioButton* Sprite = nullptr;
    QRadioButton* Alpha = nullptr;
    QRadioButton* ZBuffer = nullptr;
    TCSpinEdit* Spr1No = nullptr;
    QFrame* Panel1 = nullptr;
    QSplitter* Splitter = nullptr;
    TListBox* TypeList = nullptr;
    QFrame* Panel2 = nullptr;
    TMemo* TypeDetail = nullptr;
    QPushButton* Button2 = nullptr;
    QFrame* Panel4 = nullptr;
    TImage* PreviewImage = nullptr;
    TStringGrid* PreviewText = nullptr;
    QPushButton* SaveBmp = nullptr;
    // Added to the original layout: the picture's zoom, backdrop and grid in the free part
    // of the command bar, and the draw group's depth check box after DGRPNo.
    TZoomBar* ZoomBar = nullptr;
    QCheckBox* Depth = nullptr;
    // Beside the prescribed controls of the preview pane: the field view of the object
    // chunks, the hex view, the choice of bytes over a type's own preview, and the language
    // filter of string tables that store languages (these two beside Save Bitmap).
    TStringGrid* FieldGrid = nullptr;
    THexView* HexPreview = nullptr;
    QCheckBox* HexChoice = nullptr;
    QComboBox* LanguageFilter = nullptr;
    TApOpenDialog OpenDlg;
    TApSaveDialog SaveDlg;
    // The export commands, in the command bar's free room.
    QPushButton* ExportButton = nullptr;
    QPushButton* ExportAllButton = nullptr;
    TApFolderDialog ExportDlg;
    // The archive or game folder open, left of the resource list; hidden while none is.
    ArchivePanel* Archive = nullptr;
    QSplitter* ArchiveSplitter = nullptr;
    TApFolderDialog FolderDlg;

    // Beside Open, at x 92..104: the menu of recent files.
    QToolButton* RecentButton = nullptr;
    QMenu* RecentMenu = nullptr;
    RecentFiles Recent;
    // Above the body, shown only after the open file changed on disk.
    ReloadBar* FileChangedBar = nullptr;
    QFileSystemWatcher* OpenFileWatcher = nullptr;
    // The filter of the list in view, which Ctrl+F goes to; none while no list has one.
    QLineEdit* ListFilter = nullptr;
    DialogFolders Folders;
    // Below the columns: the picture, the pixel under the mouse, the last command's result.
    StatusBar* Status = nullptr;

    // What the window remembers between runs: read at start, written after each open and
    // save and on close.
    void RestoreSettings();
    void SaveSettings();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateCommandBar();
    void CreateBody();
    // The field grid, the hex view, the Hex choice and the language filter, hidden.
    void CreatePaneViews();
    // The bottom row of the preview pane: Save Bitmap, then the filter and the Hex choice.
    QHBoxLayout* PaneBottomRow();
    void BindEvents();
    void CreateShortcuts();
    void CreateRecentMenu();
    // The desktop's font size where the prescribed layout still fits, else the nearest below.
    void ApplyWindowFont();
    [[nodiscard]] bool PrescribedLayoutFits() const;
    // The window may not get narrower than the command bar's controls reach.
    void KeepCommandBarInView();
    // Clicks the button, as its shortcut does, only while the user could click it.
    void ClickIfAvailable(QAbstractButton* button);
    void FocusListFilter();

    // The dialogs, remembering where the user went: the open dialog starts in the folder of
    // the file it last returned; a save dialog where this file's last save went, else beside
    // the open file.
    bool RunOpenDialog();
    bool RunSaveDialog();

    // After a file is opened: the recent list, the watch on the file, the settings.
    void FileOpened();
    void WatchOpenFile();
    void OpenFileChanged(const QString& path);
    // The controls added to the original layout, in ViewControls.cpp.
    void CreateViewControls();
    // "of N" in the pane's corner while a spin edit is shown: how many it counts up to.
    void ShowEntryCount();
    // The export buttons and the picture's Copy Picture command, bound to their handlers.
    void CreateExportCommands();
    // Exports the chunks at these positions of the table into a folder the user chooses.
    void RunExport(const std::vector<std::size_t>& positions);
    void CreateArchivePanel();
    // Lists an archive or a folder in the archive panel; false for anything else, which is
    // opened as a file.
    bool OpenArchiveOrFolder(const QString& path);
    void ShowArchivePanel(std::shared_ptr<const ArchiveListing> listing);
    void HideArchivePanel();
    // Reads the open entry's archive again and opens the entry of that name anew; throws
    // ArchiveEntryError when the archive holds it no more.
    void ReloadArchiveEntry();
    // What the window grew by to make room for the archive panel, and the columns' widths
    // before it took any of theirs.
    int ArchivePanelRoom = 0;
    QList<int> ColumnsBeforeArchive;
    // The widths of the three columns as they are without the archive panel.
    [[nodiscard]] QList<int> ColumnSizes() const;
    // Writes the rows of the open listing into a folder the user chooses.
    void ExtractRows(const std::vector<std::size_t>& rows);

    // Previews, one file each.
    void ShowBitmapPreview(const CIFFType& chunk);
    void ShowSpr2Preview(const CIFFType& chunk);
    void ShowDrawGroupPreview(const CIFFType& chunk);
    void ShowSprSharpPreview(const CIFFType& chunk);
    void ShowPalettePreview(const CIFFType& chunk);
    void ShowStringTable(const CIFFType& chunk);
    void ShowNeighbourList(const CIFFType& chunk);
    void ShowFieldView(const CIFFType& chunk);
    void ShowHexPreview(const CIFFType& chunk);
    // A string table whose entries store their language: a Language column and the filter.
    void ShowLanguageTable(const std::vector<LanguageEntry>& entries);
    // The grid rows of the entries in the language the filter names.
    void FillLanguageGrid(const std::vector<LanguageEntry>& entries);
    void HideAllPreviews();
    // Lets go of what the last preview decoded and of the pane's screen image, before the next
    // decode, so that two decodes' worth of images never pile up. The pane keeps its picture:
    // a preview that fails leaves it shown.
    void ReleasePreviewImages(PreviewKind next);
    // Shows the selected channel of SpriteSet entry `index`, or no picture when it has none.
    void ShowSpriteChannel(std::int64_t index);
    // Shows the composed picture of DrawGroupSet entry `index`, or an empty picture.
    void ShowDrawGroup(std::int64_t index);
    // Shows the group composed by depth, as the game draws it.
    void ShowDepthComposition(const CDrawGroup& group);
    // Shows, hides or keeps each preview control as the kind of chunk shown asks.
    void ApplyPreviewControls(const PreviewControls& controls);
    // The function that shows a chunk of the kind.
    using ShowFunction = void (TIFFForm::*)(const CIFFType&);
    static ShowFunction ShowFunctionFor(ChunkKindId kind);
    // Shows the chunk with its kind's preview, then the controls.
    void ShowPreview(const ChunkKind& kind, const PreviewControls& controls, const CIFFType& chunk);
    // How many times controls were applied, so a route can tell whether its preview did.
    int ControlsApplied = 0;

    // A typed number beyond the bounds is set to the nearer bound; each setting runs the spin
    // edit's change handler, nested.
    static void BringIntoRange(TCSpinEdit& spin);
    // A new chunk's count becomes the spin edit's range 1..count (its text untouched); a
    // number above the count starts over at 1, running the change handler nested.
    static void StartWithinCount(TCSpinEdit& spin, int count);
    // The entry a spin edit's number names, counted from 0; in 64 bits, as a typed number may
    // be the smallest integer.
    static std::int64_t ChosenIndex(TCSpinEdit& spin);

    // Makes the save dialog suggest a name made from the chunk (none without a chunk).
    void SuggestSaveName(const CIFFType* chunk, std::string_view extension);
    // The name of the picture shown: the chunk's, with the sprite or group number shown.
    [[nodiscard]] QString PictureFileName(std::string_view extension) const;

    // The selected chunk record, or nothing for the "*File*" entry and no selection.
    [[nodiscard]] const CIFFType* SelectedChunk() const;

    // The file the bitmap preview loaded, as decoded, so Save Bitmap keeps an indexed
    // bitmap's colour table; null when the last bitmap preview failed.
    QImage LoadedBitmap;
    // What Save Bitmap writes: the loaded file while a bitmap is showing, else the picture.
    [[nodiscard]] QImage ShownBitmap() const;
};
