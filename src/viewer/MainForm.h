#pragma once

#include "platform/FileDialogs.h"
#include "viewer/ViewerState.h"

#include <QImage>
#include <QWidget>

#include <cstdint>
#include <string_view>

class QLabel;
class QPushButton;
class QRadioButton;
class QFrame;
class QSplitter;
class TCSpinEdit;
class TImage;
class TListBox;
class TMemo;
class TStringGrid;
struct CIFFType;
struct PreviewControls;
struct PreviewRoute;

// The main window: the command bar, the resource list, the details memo and the preview pane.
class TIFFForm : public QWidget {
    Q_OBJECT
public:
    explicit TIFFForm(ViewerState& state, QWidget* parent = nullptr);

    // Opens a file by name: the same path as Open after its dialog.
    void OpenFile(const QString& fileName);

    // Event handlers.
    void FormCreate();
    void Button1Click();
    void TypeListClick();
    void SprNoChange();
    void DGRPNoChange();
    void Button2Click();
    void SaveBmpClick();
    void PreviewImageMouseMove(int x, int y);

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
    TApOpenDialog OpenDlg;
    TApSaveDialog SaveDlg;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateCommandBar();
    void CreateBody();
    void BindEvents();

    // Previews, one file each.
    void ShowBitmapPreview(const CIFFType& chunk);
    void ShowSpr2Preview(const CIFFType& chunk);
    void ShowDrawGroupPreview(const CIFFType& chunk);
    void ShowSprSharpPreview(const CIFFType& chunk);
    void ShowPalettePreview(const CIFFType& chunk);
    void ShowStringTable(const CIFFType& chunk);
    void ShowNeighbourList(const CIFFType& chunk);
    void HideAllPreviews();
    // Lets go of what the last preview decoded and of the pane's screen image, before the next
    // decode, so that two decodes' worth of images never pile up. The pane keeps its picture:
    // a preview that fails leaves it shown.
    void ReleasePreviewImages(const PreviewRoute& next);
    // Shows the selected channel of SpriteSet entry `index`, or no picture when it has none.
    void ShowSpriteChannel(std::int64_t index);
    // Shows the composed picture of DrawGroupSet entry `index`, or an empty picture.
    void ShowDrawGroup(std::int64_t index);
    // Shows, hides or keeps each preview control as the kind of chunk shown asks.
    void ApplyPreviewControls(const PreviewControls& controls);
    // The routing table's row for an upper-cased chunk type; unknown types get the fallback.
    static const PreviewRoute& RouteFor(std::string_view type);
    // Shows the chunk with the route's preview, then the route's controls.
    void ShowPreview(const PreviewRoute& route, const CIFFType& chunk);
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

    // Starts the save dialog in the open file's folder with a name made from the chunk (none
    // without a chunk).
    void SuggestSaveName(const CIFFType* chunk, std::string_view extension);

    // The selected chunk record, or nothing for the "*File*" entry and no selection.
    [[nodiscard]] const CIFFType* SelectedChunk() const;

    // The file the bitmap preview loaded, as decoded, so Save Bitmap keeps an indexed
    // bitmap's colour table; null when the last bitmap preview failed.
    QImage LoadedBitmap;
    // What Save Bitmap writes: the loaded file while a bitmap is showing, else the picture.
    [[nodiscard]] QImage ShownBitmap() const;
};
