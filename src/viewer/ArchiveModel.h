#pragma once

#include "archive/ArchiveListing.h"

#include <QAbstractTableModel>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The rows of an archive listing that match the filter, in the order the user sorted them,
// for the archive panel's table. A row's texts are made when the view asks for them; the names
// are turned into text all at once only when a filter is first typed or the names are sorted,
// and each filter after that is one pass over them.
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

    // Orders the rows by a column: texts ignoring letter case, sizes by number, rows alike in
    // the listing's order; column -1 is the listing's order. Selected rows stay selected.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // What a drag of these listing rows carries; set by the panel.
    std::function<QMimeData*(const std::vector<std::size_t>& rows)> DragData;

    // The listing's row a model row shows.
    [[nodiscard]] std::size_t ListingRow(int modelRow) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;
    [[nodiscard]] QStringList mimeTypes() const override;
    [[nodiscard]] QMimeData* mimeData(const QModelIndexList& indexes) const override;

private:
    [[nodiscard]] QString Text(std::size_t row, int column) const;
    void MakeNames();
    // The rows the filter lets through, in the sorted order.
    void Refilter();

    std::shared_ptr<const ArchiveListing> listing_;
    // The rows shown while a filter is set or the rows are sorted; otherwise every row in the
    // listing's order.
    std::optional<std::vector<std::uint32_t>> matching_;
    // Every row in the sorted order; empty in the listing's order.
    std::vector<std::uint32_t> order_;
    QString filter_;
    // Each row's name as text, made at the first filter or sort by name.
    std::vector<QString> names_;
};
