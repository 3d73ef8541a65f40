/*
 * Builds the panel's widgets and keeps the filter box, the table, the title and the listing in
 * step. Typing goes to the model's filter and then to the title, while a new current row goes
 * through CurrentChanged to OnEntryChosen. The panel and the model hold the same listing, replaced
 * in both by Show. Rows exchanged with callers are listing rows, translated by the model, except
 * that SelectViewRow takes a row as displayed. For a drag the model calls back into
 * CreateDragData, which writes archive entries out as temporary files.
 */
#include "viewer/ArchivePanel.h"

#include "archive/ExtractionName.h"
#include "console/Extraction.h"
#include "platform/ErrorDisplay.h"
#include "viewer/ArchiveModel.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Rows of one line: the table never measures a row, whatever its length.
constexpr int RowHeight = 16;

} // namespace

ArchivePanel::ArchivePanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ArchivePanel"));
    Title = new QLabel(this);
    Title->setTextFormat(Qt::PlainText);
    Filter = new QLineEdit(this);
    Filter->setPlaceholderText(QStringLiteral("Filter by name"));
    Filter->setClearButtonEnabled(true);
    model_ = new ArchiveModel(this);
    Entries = new QTableView(this);
    Entries->setModel(model_);
    Entries->setSelectionBehavior(QAbstractItemView::SelectRows);
    Entries->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Entries->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Entries->setShowGrid(false);
    Entries->setWordWrap(false);
    // A name cut short at its end says enough; eliding costs a text measure per cell.
    Entries->setTextElideMode(Qt::ElideNone);
    // In the listing's order until a header is clicked.
    Entries->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the header's indicator, so the indicator has to be set to
    // no column before this.
    Entries->setSortingEnabled(true);
    Entries->setDragEnabled(true);
    Entries->setDragDropMode(QAbstractItemView::DragOnly);
    model_->DragData = [this](const std::vector<std::size_t>& rows) {
        return CreateDragData(rows);
    };
    Entries->verticalHeader()->hide();
    Entries->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Entries->verticalHeader()->setDefaultSectionSize(RowHeight);
    Entries->horizontalHeader()->setHighlightSections(false);
    Entries->horizontalHeader()->setStretchLastSection(true);
    Entries->setColumnWidth(ArchiveModel::NameColumn, 160);
    Entries->setColumnWidth(ArchiveModel::SizeColumn, 64);
    Entries->setColumnWidth(ArchiveModel::ArchiveColumn, 120);

    OpenFolderButton = new QPushButton(QStringLiteral("Open Folder..."), this);
    SaveEntryButton = new QPushButton(QStringLiteral("Save Entry..."), this);
    ExtractButton = new QPushButton(QStringLiteral("Extract..."), this);
    ExtractAllButton = new QPushButton(QStringLiteral("Extract All..."), this);
    auto* buttons = new QGridLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    buttons->addWidget(SaveEntryButton, 0, 0);
    buttons->addWidget(ExtractButton, 0, 1);
    buttons->addWidget(OpenFolderButton, 1, 0);
    buttons->addWidget(ExtractAllButton, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(Title);
    layout->addWidget(Filter);
    layout->addWidget(Entries, 1);
    layout->addLayout(buttons);

    Filter->installEventFilter(this);
    connect(Filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The filter comes first because the title counts the rows the model shows.
        model_->SetFilter(text);
        ShowTitle();
    });
    // setModel gives the view a new selection model, so this connection has to come after it. A
    // model reset clears the current index without sending this signal, so the reset that a new
    // filter causes does not itself run OnEntryChosen.
    connect(Entries->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { CurrentChanged(); });
}

// Defined here because the header only declares QTemporaryDir, and the unique_ptr to it needs the
// full type to delete it.
ArchivePanel::~ArchivePanel() = default;

void ArchivePanel::Show(std::shared_ptr<const ArchiveListing> listing) {
    listing_ = std::move(listing);
    // At this point listing_ is the new listing and the model still holds the old one. An
    // unblocked textChanged would filter the old listing and build a title from a mix of the two.
    Filter->blockSignals(true);
    Filter->clear();
    Filter->blockSignals(false);
    model_->SetListing(listing_);
    // SetListing has dropped the model's order, so the header's arrow must go too, or it would
    // point to a sort that no longer applies.
    Entries->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    if (listing_) {
        // The archive column is shown for a folder listing only; without a listing it keeps its
        // last state.
        Entries->setColumnHidden(ArchiveModel::ArchiveColumn, !listing_->IsFolder());
    }
    ShowTitle();
}

void ArchivePanel::ShowTitle() {
    if (!listing_) {
        Title->clear();
        return;
    }
    const QString what = listing_->IsFolder() ? QStringLiteral("files") : QStringLiteral("entries");
    const auto total = static_cast<qsizetype>(listing_->Count());
    // The counts are compared, not the filter text, so a filter that every name matches still
    // gives the plain total.
    const QString count = ShownCount() == total
                              ? QString::number(total)
                              : QStringLiteral("%1 of %2").arg(ShownCount()).arg(total);
    Title->setText(QString::fromStdString(listing_->Path()) + QStringLiteral(": ") + count +
                   QLatin1Char(' ') + what);
    Title->setToolTip(Title->text());
}

bool ArchivePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Filter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            EnterList();
            // Returning true keeps these keys from the line edit; other keys go on to it as usual.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ArchivePanel::EnterList() {
    // With no rows shown, focus stays in the filter box.
    if (ShownCount() == 0) {
        return;
    }
    Entries->setFocus(Qt::TabFocusReason);
    if (!Entries->currentIndex().isValid()) {
        SelectViewRow(0);
    }
}

// An archive entry's stored name is first turned into a relative path by SafeExtractionName, which
// is also given the row; a loose file uses the path of its span. Only the last part is kept, so
// pics/a.bmp gives a.bmp.
QString ArchivePanel::EntryFileName(const ArchiveListing& listing, std::size_t row) {
    const std::string path = listing.InArchive(row)
                                 ? SafeExtractionName(listing.StoredName(row), row).RelativePath
                                 : listing.Span(row).Path;
    return QFileInfo(QString::fromStdString(path)).fileName();
}

QMimeData* ArchivePanel::CreateDragData(const std::vector<std::size_t>& rows) {
    if (!listing_) {
        return nullptr;
    }
    // The new folder is created before the assignment destroys the old one, and QTemporaryDir
    // removes its files when destroyed. Paths from an earlier drag are therefore gone from here
    // on.
    dragFolder_ = std::make_unique<QTemporaryDir>();
    QList<QUrl> files;
    for (const std::size_t row : rows) {
        if (listing_->Damaged(row)) {
            continue;
        }
        const FileSpan span = listing_->Span(row);
        if (!listing_->InArchive(row)) {
            files << QUrl::fromLocalFile(QString::fromStdString(span.Path));
            continue;
        }
        // Each entry in a folder of its own, so two of one name both keep it.
        const QString folder = dragFolder_->filePath(QString::number(row));
        const QString name = EntryFileName(*listing_, row);
        // Each entry has its own handler, so one that fails does not end the loop. The URL is
        // added last, so an entry whose writing throws is not listed.
        ErrorDisplay::RunHandler([&] {
            QDir().mkpath(folder);
            WriteSpanToFile(span, folder + QLatin1Char('/') + name);
            files << QUrl::fromLocalFile(folder + QLatin1Char('/') + name);
        });
    }
    // Reached when no row yielded a file, for instance when all were damaged; null then keeps the
    // view from starting a drag.
    if (files.isEmpty()) {
        return nullptr;
    }
    // The caller owns the result; in a drag, Qt takes it over.
    auto* carried = new QMimeData;
    carried->setUrls(files);
    return carried;
}

const ArchiveListing* ArchivePanel::Listing() const {
    return listing_.get();
}

std::optional<std::size_t> ArchivePanel::CurrentRow() const {
    const QModelIndex current = Entries->currentIndex();
    if (!current.isValid()) {
        return std::nullopt;
    }
    return model_->ListingRow(current.row());
}

std::vector<std::size_t> ArchivePanel::SelectedRows() const {
    QModelIndexList selected = Entries->selectionModel()->selectedRows();
    // The selection model promises no order, so the indexes are sorted by shown row before they
    // are translated. If shown rows 0 and 1 are listing rows 5 and 2, the result is {5, 2}, not
    // {2, 5}.
    std::sort(selected.begin(), selected.end());
    std::vector<std::size_t> rows;
    rows.reserve(static_cast<std::size_t>(selected.size()));
    for (const QModelIndex& index : selected) {
        rows.push_back(model_->ListingRow(index.row()));
    }
    return rows;
}

void ArchivePanel::SelectViewRow(int viewRow) {
    // Moving to a different row sends currentRowChanged and so runs OnEntryChosen; choosing the
    // row that is already current does not.
    Entries->selectionModel()->setCurrentIndex(
        model_->index(viewRow, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int ArchivePanel::ShownCount() const {
    return model_->rowCount();
}

void ArchivePanel::CurrentChanged() {
    // The current index can also become invalid, and then there is no entry to report.
    if (const auto row = CurrentRow(); row && OnEntryChosen) {
        OnEntryChosen(*row);
    }
}
