#include "viewer/ArchivePanel.h"

#include "viewer/ArchiveModel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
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
    // A name cut short at its end says enough; eliding costs a text measure per cell.
    Entries->setTextElideMode(Qt::ElideNone);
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

    connect(Filter, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_->SetFilter(text); });
    connect(Entries->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { CurrentChanged(); });
}

void ArchivePanel::Show(std::shared_ptr<const ArchiveListing> listing) {
    listing_ = std::move(listing);
    Filter->blockSignals(true);
    Filter->clear();
    Filter->blockSignals(false);
    model_->SetListing(listing_);
    if (!listing_) {
        Title->clear();
        return;
    }
    Entries->setColumnHidden(ArchiveModel::ArchiveColumn, !listing_->IsFolder());
    const QString what = listing_->IsFolder() ? QStringLiteral("files") : QStringLiteral("entries");
    Title->setText(QString::fromStdString(listing_->Path()) +
                   QStringLiteral(": %1 ").arg(listing_->Count()) + what);
    Title->setToolTip(Title->text());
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
    std::sort(selected.begin(), selected.end());
    std::vector<std::size_t> rows;
    rows.reserve(static_cast<std::size_t>(selected.size()));
    for (const QModelIndex& index : selected) {
        rows.push_back(model_->ListingRow(index.row()));
    }
    return rows;
}

void ArchivePanel::SelectViewRow(int viewRow) {
    Entries->selectionModel()->setCurrentIndex(
        model_->index(viewRow, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int ArchivePanel::ShownCount() const {
    return model_->rowCount();
}

void ArchivePanel::CurrentChanged() {
    if (const auto row = CurrentRow(); row && OnEntryChosen) {
        OnEntryChosen(*row);
    }
}
