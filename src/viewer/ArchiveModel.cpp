#include "viewer/ArchiveModel.h"

#include <QBrush>
#include <QPalette>

void ArchiveModel::SetListing(std::shared_ptr<const ArchiveListing> listing) {
    beginResetModel();
    listing_ = std::move(listing);
    matching_.reset();
    names_.clear();
    endResetModel();
}

void ArchiveModel::SetFilter(const QString& text) {
    if (!listing_) {
        return;
    }
    beginResetModel();
    if (text.isEmpty()) {
        matching_.reset();
    } else {
        if (names_.empty()) {
            names_.reserve(listing_->Count());
            for (std::size_t row = 0; row < listing_->Count(); ++row) {
                names_.push_back(QString::fromStdString(listing_->NameText(row)));
            }
        }
        matching_.emplace();
        for (std::size_t row = 0; row < names_.size(); ++row) {
            if (names_[row].contains(text, Qt::CaseInsensitive)) {
                matching_->push_back(static_cast<std::uint32_t>(row));
            }
        }
    }
    endResetModel();
}

std::size_t ArchiveModel::ListingRow(int modelRow) const {
    const auto row = static_cast<std::size_t>(modelRow);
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
        return QString::number(listing_->Size(row));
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
