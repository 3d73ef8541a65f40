/*
 * Builds the main window, connects its controls to their handlers and creates the controllers that
 * open files and show previews. The constructor's order matters: panels come before the scroll
 * area that takes them over, controls before the tab order and the bindings, and the controllers
 * after the controls whose pointers they are given. User actions then flow from a control to a
 * handler of the form, mostly through ErrorDisplay::RunHandler, and on to File, Previews or
 * Archives. The archive panel calls back into the form through the functions set in ArchiveHost.
 */
#include "viewer/MainForm.h"

#include "platform/ErrorDisplay.h"
#include "platform/HexView.h"
#include "platform/Hint.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "platform/StringGrid.h"
#include "viewer/AboutBox.h"
#include "viewer/ArchiveController.h"
#include "viewer/ArchivePanel.h"
#include "viewer/CheckAction.h"
#include "viewer/OpenFile.h"
#include "viewer/PixelReading.h"
#include "viewer/PreviewController.h"
#include "viewer/ReloadBar.h"
#include "viewer/ScreenFit.h"
#include "viewer/SpinNumbers.h"
#include "viewer/StatusBar.h"
#include "viewer/ViewerState.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// SprNo's place in the command bar, where Spr1No stands over it.
const QRect SprNoPlace(560, 16, 41, 22);
// The narrowest the list and the details may get, and the preview.
constexpr int ColumnLeast = 120;
constexpr int PreviewLeast = 240;

QFrame* NewPanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}

// Runs a handler from a Qt signal, sending what escapes it to the error display.
template <typename Handler> auto Guarded(TIFFForm* form, Handler handler) {
    // Qt does not support an exception leaving a slot, so the call is wrapped. The form is
    // captured as a bare pointer: connect the result with the form as context, so that the
    // connection ends with it.
    return [form, handler] { ErrorDisplay::RunHandler([form, handler] { (form->*handler)(); }); };
}

} // namespace

TIFFForm::TIFFForm(ViewerState& state, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("IFFForm"));
    setWindowTitle(QStringLiteral("Chunkscope"));
    // Where the window's own face is missing, take one of the same width before a wider one.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                                QStringLiteral("DejaVu Sans")});
    QFont font(QStringLiteral("MS Sans Serif"));
    // The hint is the last resort: when neither the face nor a substitute is installed, font
    // matching still looks for a sans serif.
    font.setStyleHint(QFont::SansSerif);
    setFont(font);
    setWindowIcon(ProgramIcon());
    setAcceptDrops(true);
    CreateCommandBar();
    CreateBody();
    CreateViewControls();
    ApplyWindowFont();
    // Measures the children Panel3 has at this moment, so a control that is to count towards the
    // minimum width must be in the bar by now.
    KeepCommandBarInView();
    FileChangedBar = new ReloadBar(this);
    // Needs Panel3, FileChangedBar and Panel1 to exist. It also gives the window its layout, which
    // the status bar joins below.
    CreateScroller();
    // Below the columns, outside what scrolls.
    Status = new StatusBar(*PreviewImage, this);
    // Keeps a reference to the viewer state, which therefore has to outlive the window. The sprite
    // number is read at each call, so the readout follows SprNo.
    Status->ReadPixel = [this, &state](int x, int y) {
        return PixelReading(state, *PreviewImage, ChosenIndex(*SprNo), x, y);
    };
    layout()->setSpacing(0);
    layout()->addWidget(Status);
    // Over the command bar, at the place of SprNo, but a child of the window itself.
    Spr1No = new TCSpinEdit(this);
    Spr1No->setObjectName(QStringLiteral("Spr1No"));
    Spr1No->setGeometry(SprNoPlace);
    Spr1No->hide();
    // The scroll area fills the same part of the window, so Spr1No has to be stacked above it to
    // be seen.
    Spr1No->raise();
    resize(835, 457);
    move(149, 154);

    OpenDlg.Title = QStringLiteral("Open IFF File");
    // The prescribed filter first, which shows every file; then the game's archives alone.
    OpenDlg.Filter = QStringLiteral("IFF Files|*.*|FAR Archives|*.far;*.FAR|All Files|*.*");
    OpenDlg.DefaultExt = QStringLiteral(".iff");
    SaveDlg.Title = QStringLiteral("Save Type to File");
    SaveDlg.Filter = QStringLiteral("All Files (*.*)|*.*");

    // Each call puts its second widget directly after its first, so the calls form one chain: a
    // new control needs both its neighbours' calls changed. All the widgets must already be in
    // this window.
    setTabOrder(TypeList, TypeDetail);
    setTabOrder(TypeDetail, Button2);
    setTabOrder(Button2, PreviewText);
    setTabOrder(PreviewText, SaveBmp);
    setTabOrder(SaveBmp, Button1);
    setTabOrder(Button1, SprNo);
    setTabOrder(SprNo, DGRPNo);
    setTabOrder(DGRPNo, Sprite);
    setTabOrder(Sprite, Alpha);
    setTabOrder(Alpha, ZBuffer);
    setTabOrder(ZBuffer, Spr1No);
    // The pane's own views and choices come after the prescribed controls.
    setTabOrder(Spr1No, FieldGrid);
    setTabOrder(FieldGrid, HexPreview);
    setTabOrder(HexPreview, LanguageFilter);
    setTabOrder(LanguageFilter, HexChoice);
    setTabOrder(HexChoice, EntryText);
    // File, Previews and Archives are still null here. Until CreateControllers has run, nothing
    // may change a control in a way that fires a handler using them.
    BindEvents();
    CreateExportCommands();
    PlaceHexChoice();
    CreateControllers(state);
    AddCheckCommand(*this, state);
    FormCreate();
    CreateShortcuts();
    RestoreSettings();
}

// Adding the panels to the content's layout makes them children of the content, no longer of the
// window. The scroll handler looks up Spr1No only when the bar moves, and the constructor makes
// Spr1No after this returns. Scrolling by 100 puts it at x 460 instead of 560.
void TIFFForm::CreateScroller() {
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(Panel3);
    rows->addWidget(FileChangedBar);
    rows->addWidget(Panel1, 1);
    Scroller = new QScrollArea(this);
    Scroller->setFrameShape(QFrame::NoFrame);
    // The content grows with the window and scrolls only once the view is smaller than the
    // content's minimum.
    Scroller->setWidgetResizable(true);
    Scroller->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Scroller);
    // Spr1No is the window's own, over the command bar: it moves with the bar when that
    // scrolls.
    connect(Scroller->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int scrolled) { Spr1No->move(SprNoPlace.topLeft() - QPoint(scrolled, 0)); });
}

void TIFFForm::FitToScreen(const QRect& available) {
    // The layout's own minimum, unless the screen is smaller: then the window fits the
    // screen and its content scrolls.
    const QSize border = frameGeometry().size() - size();
    const QSize content = Scroller->widget()->minimumSizeHint();
    // The border is taken off because minimum sizes exclude the window frame: on a free area 800
    // wide with a border of 2, the minimum is at most 798. Setting it can enlarge the window at
    // once, so the frame is read afresh below.
    setMinimumSize(content.boundedTo(available.size() - border));
    const QRect placed = PlaceOnScreen(frameGeometry(), available);
    if (placed != frameGeometry()) {
        // PlaceOnScreen works on the outer frame. Resizing takes the inner size, hence the
        // subtraction, while moving takes the frame's corner as it is.
        resize(placed.size() - border);
        move(placed.topLeft());
    }
}

// Also runs when the window comes back from being minimized, so it is fitted again to the screen
// it is then on.
void TIFFForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitToScreen(screen()->availableGeometry());
}

void TIFFForm::CreateCommandBar() {
    Panel3 = NewPanel(this);
    Panel3->setFixedHeight(41);
    Button1 = new QPushButton(QStringLiteral("Open"), Panel3);
    Button1->setGeometry(16, 8, 75, 25);
    Button1->setDefault(true);
    DGRPLabel = new QLabel(QStringLiteral("Draw Group:"), Panel3);
    DGRPLabel->setGeometry(504, 20, 60, 13);
    SprLabel = new QLabel(QStringLiteral("Sprite No:"), Panel3);
    SprLabel->setGeometry(504, 20, 47, 13);
    Spr1Label = new QLabel(QStringLiteral("Sprite No:"), Panel3);
    Spr1Label->setGeometry(504, 20, 47, 13);
    SprNo = new TCSpinEdit(Panel3);
    SprNo->setGeometry(SprNoPlace);
    DGRPNo = new TCSpinEdit(Panel3);
    DGRPNo->setGeometry(576, 16, 41, 22);
    Sprite = new QRadioButton(QStringLiteral("Sprite"), Panel3);
    Sprite->setGeometry(616, 16, 57, 17);
    // Radio buttons with the same parent exclude each other, so checking one of these three
    // unchecks the others. Another radio button placed directly in Panel3 would join them.
    Sprite->setChecked(true);
    Alpha = new QRadioButton(QStringLiteral("Alpha Channel"), Panel3);
    Alpha->setGeometry(672, 16, 97, 17);
    ZBuffer = new QRadioButton(QStringLiteral("Z-Buffer"), Panel3);
    ZBuffer->setGeometry(768, 16, 65, 17);
    CreateRecentMenu();
    // These start hidden. Several share a place (the three labels all stand at x 504, and SprNo
    // and DGRPNo overlap from 576), so showing the wrong ones together draws one over another.
    for (QWidget* control : std::initializer_list<QWidget*>{DGRPLabel, SprLabel, Spr1Label, SprNo,
                                                            DGRPNo, Sprite, Alpha, ZBuffer}) {
        control->hide();
    }
}

void TIFFForm::KeepCommandBarInView() {
    // The bar places its controls itself: the window may not get narrower than they reach
    // (the Z-Buffer button ends at 833), or the rightmost would be cut off.
    int reach = 0;
    // Hidden controls are counted too, so the bar is already wide enough when they appear. Only
    // direct children are taken, since deeper ones have positions relative to their own parent.
    for (const QWidget* control : Panel3->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // QRect::right() is the last pixel inside, hence the 1: Z-Buffer at 768 with width 65
        // gives 832, and a reach of 833.
        reach = std::max(reach, control->geometry().right() + 1);
    }
    Panel3->setMinimumWidth(reach);
}

void TIFFForm::CreateBody() {
    Panel1 = NewPanel(this);
    Splitter = new QSplitter(Qt::Horizontal, Panel1);
    Splitter->setHandleWidth(4);
    // Otherwise dragging a handle could fold a column away entirely, despite its minimum width.
    Splitter->setChildrenCollapsible(false);
    auto* bodyLayout = new QVBoxLayout(Panel1);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(Splitter);

    // A widget created with the splitter as parent becomes its next column, so the order of
    // creation is the order from left to right: list, details, preview.
    TypeList = new TListBox(Splitter);
    Panel2 = NewPanel(Splitter);
    TypeDetail = new TMemo(Panel2);
    Button2 = new QPushButton(QStringLiteral("Save Data to File"), Panel2);
    Button2->setDefault(true);
    Panel4 = NewPanel(Splitter);
    PreviewImage = new TImage(Panel4);
    PreviewText = new TStringGrid(Panel4);
    PreviewText->SetColCount(3);
    PreviewText->SetRowCount(2);
    PreviewText->SetDefaultRowHeight(16);
    PreviewText->hide();
    SaveBmp = new QPushButton(QStringLiteral("Save Bitmap"), Panel4);
    SaveBmp->hide();
    CreatePaneViews();
    // However the window is shared out, the preview keeps room for its views beside the
    // list and the details.
    TypeList->setMinimumWidth(ColumnLeast);
    Panel2->setMinimumWidth(ColumnLeast);
    Panel4->setMinimumWidth(PreviewLeast);
    // With two handles of 4, these add up to 835, the width the constructor gives the window.
    Splitter->setSizes({249, 250, 328});
    // Column 2 is the preview, which takes the extra width when the window grows.
    Splitter->setStretchFactor(2, 1);
}

void TIFFForm::FormCreate() {
    auto* details = new QVBoxLayout(Panel2);
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(0);
    details->addWidget(TypeDetail, 1);
    details->addWidget(Button2);
    // Nothing is selected yet, so there is no data to save.
    Button2->setEnabled(false);
    auto* preview = new QVBoxLayout(Panel4);
    preview->setContentsMargins(0, 0, 0, 0);
    preview->setSpacing(0);
    // The five views share one column with equal stretch. A hidden widget takes no room in a
    // layout, so a view shown alone gets the whole height above the bottom row.
    preview->addWidget(PreviewImage, 1);
    preview->addWidget(PreviewText, 1);
    preview->addWidget(FieldGrid, 1);
    preview->addWidget(HexPreview, 1);
    preview->addWidget(EntryText, 1);
    // Takes the room of a hidden picture, so Save Bitmap stays at the bottom of the pane.
    preview->addStretch();
    preview->addLayout(PaneBottomRow());
    PreviewText->SetColWidth(0, 20);
    PreviewText->SetColWidth(1, 150);
    PreviewText->SetColWidth(2, 150);
}

void TIFFForm::BindEvents() {
    connect(Button1, &QPushButton::clicked, this, Guarded(this, &TIFFForm::Button1Click));
    TypeList->OnClick = [this] { TypeListClick(); };
    // A change here runs the whole selection again, where SprNo only runs its own handler.
    Spr1No->OnChange = [this] { TypeListClick(); };
    SprNo->OnChange = [this] { SprNoChange(); };
    // The clicked signal comes only from the user: setting a channel in code runs nothing, and one
    // choice runs the handler once, not once for each button that changes.
    for (QRadioButton* channel : {Sprite, Alpha, ZBuffer}) {
        connect(channel, &QRadioButton::clicked, this, Guarded(this, &TIFFForm::SprNoChange));
    }
    DGRPNo->OnChange = [this] { DGRPNoChange(); };
    connect(Button2, &QPushButton::clicked, this, Guarded(this, &TIFFForm::Button2Click));
    connect(SaveBmp, &QPushButton::clicked, this, Guarded(this, &TIFFForm::SaveBmpClick));
    PreviewImage->OnMouseMove = [this](int x, int y) { PreviewImageMouseMove(x, y); };
    connect(HexChoice, &QCheckBox::clicked, this, Guarded(this, &TIFFForm::HexChoiceClick));
    connect(FieldGrid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // The view counts data rows from 0 and the handler counts the header as row 0, so a
        // double-click on the third data row passes 3.
        ErrorDisplay::RunHandler([this, &index] { FieldGridDoubleClick(index.row() + 1); });
    });
    connect(FieldGrid->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) {
                ErrorDisplay::RunHandler([this, section] { FieldGridDoubleClick(section + 1); });
            });
    // This signal also fires when code changes the index, which is why SetLanguageChoices blocks
    // the filter's signals while it refills it.
    connect(LanguageFilter, &QComboBox::currentIndexChanged, this,
            Guarded(this, &TIFFForm::LanguageFilterChange));
    // The colour readout goes when the mouse leaves the pane.
    PreviewImage->OnMouseLeave = [] { Hint::Hide(); };
    connect(FileChangedBar->Reload, &QPushButton::clicked, this,
            Guarded(this, &TIFFForm::ReloadClick));
}

// Defined here because the header only declares the controllers' classes, and unique_ptr needs the
// complete types to delete them. Members go in reverse order, so Previews goes before the File it
// refers to.
TIFFForm::~TIFFForm() = default;

void TIFFForm::CreateControllers(ViewerState& state) {
    // The leading colons pick the class: inside the form, OpenFile alone names its member
    // function.
    File = std::make_unique<::OpenFile>(state);
    TypeList->RowMatches = [this](int row, const QString& filter) {
        return File->RowHas(row, filter);
    };
    TypeList->RowStartsWith = [this](int row, const QString& typed) {
        return File->RowStartsWith(row, typed);
    };
    // The pane is filled by position, in the order of PreviewPane's fields. Swapping two of the
    // same type, such as SprNo and DGRPNo, would still compile. Every control listed must exist by
    // now, as its pointer is copied.
    Previews = std::make_unique<PreviewController>(
        *File, state,
        PreviewPane{this,       TypeList,  TypeDetail,     Button2,   PreviewImage, PreviewText,
                    SaveBmp,    SprLabel,  SprNo,          Spr1Label, Spr1No,       DGRPLabel,
                    DGRPNo,     Depth,     Sprite,         Alpha,     ZBuffer,      FieldGrid,
                    HexPreview, HexChoice, LanguageFilter, EntryText, Splitter});
    ArchiveHost host;
    host.OpenPath = [this](const QString& path) { OpenFile(path); };
    host.OpenSpan = [this](const FileSpan& entry) { return OpenSpan(entry); };
    host.ShowUnopened = [this](const QString& name, const QStringList& lines,
                               const FileSpan* bytes) { ShowUnopened(name, lines, bytes); };
    host.ShowResult = [this](const QString& text, const QString& folder, const QString& details) {
        Status->ShowResult(text, folder, details);
    };
    // The settings are saved at once, so the new recent entry does not wait for the window to
    // close.
    host.Listed = [this](const QString& path) {
        Recent.Add(path);
        SaveSettings();
    };
    Archives = std::make_unique<ArchiveController>(*this, *Panel1, *Splitter, *TypeDetail, SaveDlg,
                                                   std::move(host));
    // Shortcuts to what the controller made, set only now because they do not exist before it.
    Archive = Archives->Panel();
    ArchiveSplitter = Archives->Splitter();
    ListFilter = Archive->Filter;
}

void TIFFForm::dragEnterEvent(QDragEnterEvent* event) {
    // Only the first item dragged decides, and dropEvent opens only that one; any others are
    // ignored.
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().constFirst().isLocalFile()) {
        event->acceptProposedAction();
    }
}

void TIFFForm::dropEvent(QDropEvent* event) {
    const QString path = event->mimeData()->urls().constFirst().toLocalFile();
    event->acceptProposedAction();
    // Opening can throw, and the exception must not pass from an event handler into Qt.
    ErrorDisplay::RunHandler([this, &path] { OpenFile(path); });
}
