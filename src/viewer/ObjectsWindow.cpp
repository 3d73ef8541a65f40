/*
 * Builds the catalogue window and links its parts. The loader's handlers feed Model, Shown filters
 * and sorts it, and Grid and List are two views of Shown with one selection between them. Indexes
 * from the views therefore belong to Shown and must pass through mapToSource before they are used
 * as rows of Model. A selection fills the card, a double-click calls OnOpen, and scrolling tells
 * the loader which files to prefer.
 */
#include "viewer/ObjectsWindow.h"

#include "catalogue/CatalogueObject.h"
#include "viewer/CatalogueLoader.h"
#include "viewer/ObjectCard.h"
#include "viewer/ObjectsModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <set>

namespace {

// A grid cell: the icon and two lines of name below it.
constexpr QSize GridCell(104, 84);
// Equals the filter's own default upper limit, so the untouched boxes and the filter agree. Its
// uses below need the :: because a member has the same name.
constexpr int HighestPrice = 65535;

} // namespace

// The models come before CreateControls, which reads the column titles from Model and attaches the
// views to Shown. Qt::Window keeps this a window of its own even with a parent.
ObjectsWindow::ObjectsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Objects"));
    resize(980, 640);
    Model = new ObjectsModel(this);
    Shown = new ObjectsFilter(this);
    Shown->setSourceModel(Model);
    Shown->setDynamicSortFilter(true);
    CreateControls();
}

// Defined here, where CatalogueLoader is a complete type, as unique_ptr needs to delete it.
ObjectsWindow::~ObjectsWindow() = default;

void ObjectsWindow::CreateControls() {
    Filter = new QLineEdit(this);
    Filter->setPlaceholderText(QStringLiteral("Name or GUID"));
    Filter->setClearButtonEnabled(true);
    LowestPrice = new QSpinBox(this);
    HighestPrice = new QSpinBox(this);
    for (QSpinBox* price : {LowestPrice, HighestPrice}) {
        price->setRange(0, ::HighestPrice);
        price->setPrefix(QStringLiteral("\u00A7"));
    }
    // Set after setRange, since a spin box stops at 99 by default, and before the connections, so
    // no filtering runs.
    HighestPrice->setValue(::HighestPrice);
    SortBy = new QComboBox(this);
    // Items go in column order, so the box's index is the column number that SortChanged uses.
    for (int column = 0; column < ObjectsModel::ColumnCount; ++column) {
        SortBy->addItem(QStringLiteral("Sort by ") +
                        Model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    ListMode = new QCheckBox(QStringLiteral("List"), this);
    Status = new QLabel(this);

    auto* bar = new QHBoxLayout;
    bar->addWidget(Filter, 1);
    bar->addWidget(new QLabel(QStringLiteral("Price"), this));
    bar->addWidget(LowestPrice);
    bar->addWidget(new QLabel(QStringLiteral("to"), this));
    bar->addWidget(HighestPrice);
    bar->addWidget(SortBy);
    bar->addWidget(ListMode);

    Grid = new QListView(this);
    Grid->setViewMode(QListView::IconMode);
    Grid->setResizeMode(QListView::Adjust);
    Grid->setMovement(QListView::Static);
    Grid->setUniformItemSizes(true);
    Grid->setWordWrap(true);
    Grid->setGridSize(GridCell);
    Grid->setIconSize(QSize(IconSize, IconSize));
    Grid->setModel(Shown);
    Grid->setModelColumn(ObjectsModel::NameColumn);
    List = new QTableView(this);
    List->setModel(Shown);
    List->setSortingEnabled(true);
    List->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Must follow both setModel calls, because setModel gives a view a new selection model.
    // Sharing one keeps the current object when the view is switched and lets one currentChanged
    // connection serve both.
    List->setSelectionModel(Grid->selectionModel());
    List->verticalHeader()->hide();
    List->horizontalHeader()->setStretchLastSection(true);
    List->setIconSize(QSize(IconSize / 2, IconSize / 2));
    List->setWordWrap(false);
    List->setColumnWidth(ObjectsModel::NameColumn, 200);
    List->setColumnWidth(ObjectsModel::PriceColumn, 60);
    List->setColumnWidth(ObjectsModel::GuidColumn, 80);
    List->setColumnWidth(ObjectsModel::TypeColumn, 45);
    views_ = new QStackedWidget(this);
    views_->addWidget(Grid);
    views_->addWidget(List);

    Card = new ObjectCard(this);
    auto* cardArea = new QScrollArea(this);
    cardArea->setWidget(Card);
    cardArea->setWidgetResizable(true);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(views_);
    splitter->addWidget(cardArea);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);
    layout->addWidget(Status);

    connect(Filter, &QLineEdit::textChanged, Shown, &ObjectsFilter::SetText);
    for (QSpinBox* price : {LowestPrice, HighestPrice}) {
        connect(price, &QSpinBox::valueChanged, this,
                [this] { Shown->SetPriceRange(LowestPrice->value(), HighestPrice->value()); });
    }
    connect(SortBy, &QComboBox::currentIndexChanged, this, [this] { SortChanged(); });
    // A header click on another column moves the box, which calls SortChanged. Setting the index
    // it already has emits nothing, so the two cannot chase each other; a click that only turns
    // the order round is sorted by the table itself.
    connect(List->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int column) { SortBy->setCurrentIndex(column); });
    connect(ListMode, &QCheckBox::toggled, this, [this](bool list) {
        views_->setCurrentWidget(list ? static_cast<QWidget*>(List) : Grid);
    });
    connect(Grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { CurrentChanged(current); });
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(Grid), static_cast<QAbstractItemView*>(List)}) {
        connect(view, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex& index) { Activated(index); });
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { PreferVisible(); });
    }
    // Filtering adds and removes rows of Shown too, so the count follows a change of text or
    // price.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(Shown, signal, this, [this] { UpdateStatus(); });
    }
    connect(Shown, &QAbstractItemModel::modelReset, this, [this] { UpdateStatus(); });
    Shown->sort(ObjectsModel::NameColumn);
}

void ObjectsWindow::Load(const std::string& root, const std::string& indexPath,
                         std::uint8_t language) {
    setWindowTitle(QStringLiteral("Objects - ") + QString::fromStdString(root));
    loaded_ = false;
    CatalogueLoader::Handlers handlers{
        .Rows =
            [this](std::size_t file, std::vector<CatalogueObject> objects) {
                Model->Append(file, std::move(objects));
            },
        .Icons =
            [this](std::size_t file, const std::vector<CatalogueObject>& objects) {
                Model->UpdateIcons(file, objects);
            },
        .Problem =
            [this](const QString& problem) {
                // The status line shows only the number; the texts gather in its tip, one to a
                // line.
                ++problems_;
                Status->setToolTip(Status->toolTip() + problem + QLatin1Char('\n'));
                UpdateStatus();
            },
        .Done =
            [this] {
                loaded_ = true;
                UpdateStatus();
            },
    };
    loader_ =
        std::make_unique<CatalogueLoader>(this, root, language, indexPath, std::move(handlers));
}

void ObjectsWindow::SortChanged() {
    const int column = SortBy->currentIndex();
    // The header already stands on the column when its click led here, and its order is kept. A
    // choice in the box finds another column there and starts ascending.
    if (List->horizontalHeader()->sortIndicatorSection() != column) {
        List->sortByColumn(column, Qt::AscendingOrder);
    }
    Shown->sort(column, List->horizontalHeader()->sortIndicatorOrder());
}

void ObjectsWindow::CurrentChanged(const QModelIndex& current) {
    // No row is current, as when the filter lets nothing through.
    if (!current.isValid()) {
        Card->Clear();
        return;
    }
    Card->Show(Model->Object(Shown->mapToSource(current).row()));
}

void ObjectsWindow::Activated(const QModelIndex& index) {
    if (!index.isValid() || !OnOpen) {
        return;
    }
    const CatalogueObject& object = Model->Object(Shown->mapToSource(index).row());
    OnOpen(object.File, object.ObjdId);
}

// Shared GUIDs are counted over the whole model, not the filtered rows. With 12 of 340 rows shown,
// 2 shared and loading under way, it reads "12 of 340 objects, 2 sharing a GUID (marked),
// reading…".
void ObjectsWindow::UpdateStatus() {
    QString text = QStringLiteral("%1 of %2 objects").arg(Shown->rowCount()).arg(Model->rowCount());
    if (Model->SharedGuidRows() > 0) {
        text += QStringLiteral(", %1 sharing a GUID (marked)").arg(Model->SharedGuidRows());
    }
    if (problems_ > 0) {
        text += QStringLiteral(", files that could not be read: %1 (see the tip)").arg(problems_);
    }
    if (!loaded_) {
        text += QStringLiteral(", reading\u2026");
    }
    Status->setText(text);
}

void ObjectsWindow::PreferVisible() {
    if (!loader_) {
        return;
    }
    QAbstractItemView* view = ListMode->isChecked() ? static_cast<QAbstractItemView*>(List) : Grid;
    const QRect area = view->viewport()->rect();
    std::set<std::size_t> files;
    // The rows at points across the visible area, a cell apart.
    for (int y = 0; y < area.height(); y += GridCell.height() / 2) {
        // Steps are half a GridCell, 42 pixels down and 52 across, so a cell wholly in view holds
        // at least one point.
        for (int x = 0; x < area.width(); x += GridCell.width() / 2) {
            const QModelIndex index = view->indexAt(QPoint(x, y));
            if (index.isValid()) {
                // Many points can fall on one file; the set passes each file once, in ascending
                // order, not screen order.
                files.insert(Model->FileOf(Shown->mapToSource(index).row()));
            }
        }
    }
    loader_->Prefer({files.begin(), files.end()});
}
