#pragma once

#include "archive/ArchiveListing.h"

#include <QAbstractTableModel>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The rows of an archive listing that match the filter, for the archive panel's table. A
// row's texts are made when the view asks for them; the names are turned into text all at
// once only when a filter is first typed, and each filter after that is one pass over them.
class ArchiveModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn, SizeColumn, ArchiveColumn, NoteColumn, ColumnCount };

    explicit ArchiveModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows every row of the listing; nothing when null.
    void SetListing(std::shared_ptr<const ArchiveListing> listing);
    [[nodiscard]] const ArchiveListing* Listing() const { return listing_.get(); }

    // Shows the rows whose name holds `text`, ignoring letter case; every row when empty.
    void SetFilter(const QString& text);

    // The listing's row a model row shows.
    [[nodiscard]] std::size_t ListingRow(int modelRow) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

private:
    [[nodiscard]] QString Text(std::size_t row, int column) const;

    std::shared_ptr<const ArchiveListing> listing_;
    // The rows shown while a filter is set; while none is, every row in order.
    std::optional<std::vector<std::uint32_t>> matching_;
    // Each row's name as text, made at the first filter.
    std::vector<QString> names_;
};
