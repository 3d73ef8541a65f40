/*
 * Presents an archive listing to a table view, translating between the rows on screen and the rows
 * of the listing. Sorting fills order_ with the listing's rows, and Refilter runs that order
 * through the filter into matching_, which rowCount and ListingRow read, and data through them.
 * With neither a sort nor a filter both stay empty, and a model row is the listing row of the same
 * number. A new listing or filter reaches the view as a model reset, a sort as a layout change
 * that carries the selection along.
 */
#include "viewer/ArchiveModel.h"

#include <QBrush>
#include <QLocale>
#include <QMimeData>
#include <QPalette>

#include <algorithm>
#include <numeric>
#include <set>

namespace {

// Sizes with the user's thousands separators, also where the locale leaves them out.
QString SizeText(std::int64_t size) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<qlonglong>(size));
}

} // namespace

void ArchiveModel::SetListing(std::shared_ptr<const ArchiveListing> listing) {
    beginResetModel();
    listing_ = std::move(listing);
    matching_.reset();
    order_.clear();
    filter_.clear();
    names_.clear();
    endResetModel();
}

// Names are indexed by listing row, not by shown row, so they stay valid through sorting and
// filtering; SetListing empties them because they belong to one listing.
void ArchiveModel::MakeNames() {
    if (!names_.empty() || !listing_) {
        return;
    }
    names_.reserve(listing_->Count());
    for (std::size_t row = 0; row < listing_->Count(); ++row) {
        names_.push_back(QString::fromStdString(listing_->NameText(row)));
    }
}

// Needs a listing once a filter or an order is set; SetFilter and sort return early without one.
// With three rows, order_ {2, 0, 1} and a filter that rows 0 and 2 pass, matching_ becomes {2, 0},
// so model row 0 shows listing row 2.
void ArchiveModel::Refilter() {
    if (filter_.isEmpty() && order_.empty()) {
        matching_.reset();
        return;
    }
    if (!filter_.isEmpty()) {
        MakeNames();
    }
    // A filter that no name passes leaves matching_ present but empty, which shows no rows; an
    // absent matching_ shows them all.
    matching_.emplace();
    for (std::size_t i = 0; i < listing_->Count(); ++i) {
        const std::uint32_t row = order_.empty() ? static_cast<std::uint32_t>(i) : order_[i];
        if (filter_.isEmpty() || names_[row].contains(filter_, Qt::CaseInsensitive)) {
            matching_->push_back(row);
        }
    }
}

void ArchiveModel::SetFilter(const QString& text) {
    if (!listing_) {
        return;
    }
    // The row count changes inside Refilter, so the reset has to enclose it. A reset makes the
    // view drop its selection and current index, which sort avoids by remapping them.
    beginResetModel();
    filter_ = text;
    Refilter();
    endResetModel();
}

void ArchiveModel::sort(int column, Qt::SortOrder order) {
    if (!listing_) {
        return;
    }
    // Selection models save what they must keep as persistent indexes on this signal, so the list
    // of them is taken only afterwards.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> listingRows;
    listingRows.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& index : before) {
        // Recorded while matching_ still describes the old order; after Refilter the same model
        // row may stand for another listing row.
        listingRows.push_back(ListingRow(index.row()));
    }
    order_.clear();
    // A column outside the range, such as -1, leaves order_ empty, which means the listing's
    // order.
    if (column >= 0 && column < ColumnCount) {
        order_.resize(listing_->Count());
        std::iota(order_.begin(), order_.end(), std::uint32_t{0});
        const bool descending = order == Qt::DescendingOrder;
        if (column == SizeColumn) {
            std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
                // Descending swaps the operands instead of reversing the result, so equal sizes
                // keep the listing's order: sizes 5, 9, 5 give rows 1, 0, 2, where a reversed
                // ascending sort would give 1, 2, 0.
                return descending ? listing_->Size(b) < listing_->Size(a)
                                  : listing_->Size(a) < listing_->Size(b);
            });
        } else {
            MakeNames();
            // Texts of the other columns are built once per row here, not in each comparison, and
            // are dropped after the sort.
            std::vector<QString> texts;
            if (column != NameColumn) {
                texts.reserve(listing_->Count());
                for (std::size_t row = 0; row < listing_->Count(); ++row) {
                    texts.push_back(Text(row, column));
                }
            }
            const std::vector<QString>& keys = column == NameColumn ? names_ : texts;
            std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
                const int compared = QString::compare(keys[a], keys[b], Qt::CaseInsensitive);
                return descending ? compared > 0 : compared < 0;
            });
        }
    }
    Refilter();
    // Where each listing row is shown now, for the selection and the current entry.
    std::vector<int> shownAt(listing_->Count(), -1);
    // This inverts ListingRow: matching_ {2, 0} over three rows gives shownAt {1, -1, 0}, where -1
    // marks a row the filter hides.
    for (int viewRow = 0; viewRow < rowCount(); ++viewRow) {
        shownAt[ListingRow(viewRow)] = viewRow;
    }
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int viewRow = shownAt[listingRows[static_cast<std::size_t>(i)]];
        after << (viewRow < 0 ? QModelIndex() : index(viewRow, before[i].column()));
    }
    // The two lists are matched by position, so an index whose row is not shown becomes an invalid
    // one instead of being left out.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::size_t ArchiveModel::ListingRow(int modelRow) const {
    const auto row = static_cast<std::size_t>(modelRow);
    // While matching_ is set, a row past its end throws; otherwise the number passes through
    // unchecked.
    return matching_ ? matching_->at(row) : row;
}

int ArchiveModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || !listing_) {
        return 0;
    }
    return static_cast<int>(matching_ ? matching_->size() : listing_->Count());
}

int ArchiveModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString ArchiveModel::Text(std::size_t row, int column) const {
    switch (column) {
    case NameColumn:
        return QString::fromStdString(listing_->NameText(row));
    case SizeColumn:
        return SizeText(listing_->Size(row));
    case ArchiveColumn:
        return listing_->InArchive(row) ? QString::fromStdString(listing_->ArchiveText(row))
                                        : QStringLiteral("(loose file)");
    case NoteColumn:
        return QString::fromStdString(listing_->Note(row));
    default:
        return {};
    }
}

QVariant ArchiveModel::data(const QModelIndex& index, int role) const {
    // The row is checked before ListingRow, whose lookup would throw on one that is out of range.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const std::size_t row = ListingRow(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return Text(row, index.column());
    case Qt::TextAlignmentRole:
        return index.column() == SizeColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                            : QVariant();
    case Qt::ForegroundRole:
        // A file that cannot be opened, or that the game does not read, is greyed out.
        return listing_->Damaged(row) || !listing_->Note(row).empty()
                   ? QVariant(QPalette().brush(QPalette::Disabled, QPalette::Text))
                   : QVariant();
    default:
        return {};
    }
}

QVariant ArchiveModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case NameColumn:
        return QStringLiteral("Name");
    case SizeColumn:
        return QStringLiteral("Size");
    case ArchiveColumn:
        return QStringLiteral("Archive");
    case NoteColumn:
        return QStringLiteral("Note");
    default:
        return {};
    }
}

Qt::ItemFlags ArchiveModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index) |
           (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}

QStringList ArchiveModel::mimeTypes() const {
    // The format in which QMimeData keeps URLs, which is what the panel's drag data holds.
    return {QStringLiteral("text/uri-list")};
}

QMimeData* ArchiveModel::mimeData(const QModelIndexList& indexes) const {
    if (!DragData || !listing_) {
        // Given no data, the view starts no drag.
        return nullptr;
    }
    // A row once, however many of its cells are selected, in the order shown.
    std::set<int> viewRows;
    for (const QModelIndex& index : indexes) {
        viewRows.insert(index.row());
    }
    std::vector<std::size_t> rows;
    rows.reserve(viewRows.size());
    for (const int viewRow : viewRows) {
        rows.push_back(ListingRow(viewRow));
    }
    return DragData(rows);
}
