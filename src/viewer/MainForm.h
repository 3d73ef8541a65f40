#pragma once

#include "iff/FileSpan.h"
#include "platform/FileDialogs.h"
#include "viewer/RecentFiles.h"
#include "viewer/SelectionHistory.h"
#include "viewer/WindowSettings.h"

#include <QWidget>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class ArchiveController;
class ArchivePanel;
class OpenFile;
class PreviewController;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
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
struct CIFFType;
struct ViewerState;

// The main window: the command bar, the resource list, the details memo and the preview pane.
// It lays out the controls and hands each command to what carries it out: the open file, the
// previews of its chunks, the archive panel.
class TIFFForm : public QWidget {
    Q_OBJECT
public:
    explicit TIFFForm(ViewerState& state, QWidget* parent = nullptr);
    ~TIFFForm() override;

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
    // The archive panel's commands.
    void OpenFolderClick();
    void ArchiveEntryClick(std::size_t row);
    void SaveEntryClick();
    void ExtractClick();
    void ExtractAllClick();
    // Ctrl+B: the catalogue of the objects of what is open, in a window of its own
    // (ObjectsCommand.cpp).
    void ShowObjects();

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
    // In the preview pane, the text of an archive entry that is a text file.
    TMemo* EntryText = nullptr;
    TApOpenDialog OpenDlg;
    TApSaveDialog SaveDlg;
    // The export commands, in the command bar's free room.
    QPushButton* ExportButton = nullptr;
    QPushButton* ExportAllButton = nullptr;
    TApFolderDialog ExportDlg;
    // The archive or game folder open, left of the resource list; hidden while none is.
    ArchivePanel* Archive = nullptr;
    QSplitter* ArchiveSplitter = nullptr;

    // Beside Open, at x 92..104: the menu of recent files.
    QToolButton* RecentButton = nullptr;
    QMenu* RecentMenu = nullptr;
    RecentFiles Recent;
    // Above the body, shown only after the open file changed on disk.
    ReloadBar* FileChangedBar = nullptr;
    // The archive panel's filter, which Ctrl+F goes to while the panel shows; otherwise
    // Ctrl+F opens the resource list's own filter over the list.
    QLineEdit* ListFilter = nullptr;
    DialogFolders Folders;
    // Below the columns: the picture, the pixel under the mouse, the last command's result.
    StatusBar* Status = nullptr;

    // Keeps the window on a screen's free area: on a screen narrower or lower than the layout
    // the window takes the screen's size and its content scrolls.
    void FitToScreen(const QRect& available);
    // The window's content, in a scroll area that scrolls only on such a screen.
    QScrollArea* Scroller = nullptr;

    // What the window remembers between runs: read at start, written after each open and
    // save and on close.
    void RestoreSettings();
    void SaveSettings();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // The mouse's back and forward buttons, over any control of the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The command bar, the reload bar and the body, in the scroll area.
    void CreateScroller();
    void CreateCommandBar();
    void CreateBody();
    // The field grid, the hex view, the Hex choice and the language filter, hidden.
    void CreatePaneViews();
    // The bottom row of the preview pane: Save Bitmap, then the filter and the Hex choice.
    QHBoxLayout* PaneBottomRow();
    // The controls added to the original layout, in ViewControls.cpp.
    void CreateViewControls();
    // The open file, its previews and the archive panel, over the controls made.
    void CreateControllers(ViewerState& state);
    void BindEvents();
    void CreateShortcuts();
    void CreateRecentMenu();
    // The export buttons and the picture's Copy Picture command, bound to their handlers.
    void CreateExportCommands();
    // The desktop's font size where the prescribed layout still fits, else the nearest below.
    void ApplyWindowFont();
    [[nodiscard]] bool PrescribedLayoutFits() const;
    // The window may not get narrower than the command bar's controls reach.
    void KeepCommandBarInView();
    // Space and Backspace page the sprites or groups from anywhere; a focused button keeps
    // Space for itself.
    void PageFromKey(int step, bool space);
    // Back and Forward over the selections made: opens the place's file if another is open,
    // and selects its row.
    void Revisit(const std::optional<SelectionHistory::Place>& place);
    // Clicks the button, as its shortcut does, only while the user could click it.
    void ClickIfAvailable(QAbstractButton* button);
    // Ctrl+F: into the archive panel's filter where it shows, else the resource list's.
    void FocusListFilter();

    // The dialogs, remembering where the user went: the open dialog starts in the folder of
    // the file it last returned; a save dialog where this file's last save went, else beside
    // the open file.
    bool RunOpenDialog();
    bool RunSaveDialog();
    // After a file is opened: the recent list, the watch on the file, the settings.
    void FileOpened();
    // What the archive panel has selected is no open file (the archive itself, or an entry
    // that is no IFF file): the list is empty, the memo shows the lines, the caption the name,
    // and the pane the span's bytes, when there is one.
    void ShowUnopened(const QString& name, const QStringList& lines, const FileSpan* bytes);
    // Exports the chunks at these positions of the table into a folder the user chooses.
    void RunExport(const std::vector<std::size_t>& positions);
    // The name of the picture shown: the chunk's, with the sprite or group number shown.
    [[nodiscard]] QString PictureFileName(std::string_view extension) const;

    std::unique_ptr<::OpenFile> File;
    std::unique_ptr<PreviewController> Previews;
    std::unique_ptr<ArchiveController> Archives;
    SelectionHistory History;
    // While Back or Forward selects a place, the selection is not a new one.
    bool Revisiting = false;
};
