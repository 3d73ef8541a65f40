#pragma once

#include "catalogue/CatalogueObject.h"

#include <QAbstractTableModel>
#include <QPixmap>
#include <QSortFilterProxyModel>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

// The objects of the catalogue as rows: name (with the icon), price, GUID, type and file.
// Rows arrive a file at a time and their icons later; GUIDs that two rows share mark both.
class ObjectsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NameColumn, PriceColumn, GuidColumn, TypeColumn, FileColumn, ColumnCount };
    // What a column sorts by: numbers as numbers, texts without regard to case.
    static constexpr int SortRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // Adds the objects of the file counted `file` in the loader's list.
    void Append(std::size_t file, std::vector<CatalogueObject> objects);
    // The same objects with their icons made.
    void UpdateIcons(std::size_t file, const std::vector<CatalogueObject>& objects);

    [[nodiscard]] const CatalogueObject& Object(int row) const;
    [[nodiscard]] std::size_t FileOf(int row) const;
    // Whether another row has the row's GUID.
    [[nodiscard]] bool SharesGuid(int row) const;
    // How many rows share their GUID with another.
    [[nodiscard]] int SharedGuidRows() const { return sharedRows_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

private:
    [[nodiscard]] QPixmap IconOf(int row) const;
    [[nodiscard]] QVariant Display(const CatalogueObject& object, int column) const;
    [[nodiscard]] QString ToolTip(int row) const;

    std::vector<CatalogueObject> objects_;
    std::vector<std::size_t> files_;
    // The first row of each file.
    std::map<std::size_t, int> firstRows_;
    std::unordered_map<std::uint32_t, int> guidCounts_;
    int sharedRows_ = 0;
    // Icons turned into pixmaps once, when first shown.
    mutable std::unordered_map<int, QPixmap> pixmaps_;
};

// The rows a filter lets through: a name or GUID (hexadecimal) holding the text, and a price
// in the range.
class ObjectsFilter final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ObjectsFilter(QObject* parent = nullptr);

    void SetText(const QString& text);
    void SetPriceRange(int lowest, int highest);

protected:
    [[nodiscard]] bool filterAcceptsRow(int sourceRow, const QModelIndex& parent) const override;

private:
    QString text_;
    int lowest_ = 0;
    int highest_ = 65535;
};

// The name an object is shown by: its catalogue name, else its OBJD label.
QString ObjectName(const CatalogueObject& object);
