/*
 * Keeps the catalogue's objects as table rows and lets a proxy sort and filter them. Append adds a
 * file's objects as one unbroken block and records where it starts; UpdateIcons later finds the
 * rows again from that start and each object's Position. Rows are added at the end and not removed
 * or reordered here, so a row number stays good as a key for files_ and pixmaps_. The views'
 * requests come through data, which answers by role.
 */
#include "viewer/ObjectsModel.h"

#include "catalogue/Catalogue.h"
#include "iff/Windows1252.h"
#include "imageio/IconImage.h"

#include <QColor>
#include <QFileInfo>

namespace {

// Stored bytes are Windows-1252, so they go through UTF-8 before QString reads them.
QString Text(const std::string& stored) {
    return QString::fromStdString(Windows1252ToUtf8(stored));
}

// What stands in the grid while an icon is drawn, so the cells keep their size.
QPixmap Placeholder() {
    // A new QPixmap holds undefined pixels until it is filled.
    QPixmap pixmap(IconSize, IconSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QString FileText(const FileSpan& file) {
    return file.Entry.empty() ? QFileInfo(QString::fromStdString(file.Path)).fileName()
                              : Text(file.Entry);
}

} // namespace

// Name is taken as UTF-8 already, while the OBJD label still needs converting.
QString ObjectName(const CatalogueObject& object) {
    return object.Name.empty() ? Text(object.Label) : QString::fromStdString(object.Name);
}

void ObjectsModel::Append(std::size_t file, std::vector<CatalogueObject> objects) {
    if (objects.empty()) {
        return;
    }
    const int first = static_cast<int>(objects_.size());
    // The last row is inclusive: 3 objects after 10 rows announce rows 10 to 12. An empty list
    // would give a last row before the first, hence the early return.
    beginInsertRows({}, first, first + static_cast<int>(objects.size()) - 1);
    firstRows_[file] = first;
    for (CatalogueObject& object : objects) {
        // Three objects of one GUID count 1, 2, 3 and add 0, 2 and 1, which makes 3 shared rows.
        const int count = ++guidCounts_[object.Guid];
        // The first sharer is counted when a second one comes.
        sharedRows_ += count == 2 ? 2 : count > 2 ? 1 : 0;
        objects_.push_back(std::move(object));
        files_.push_back(file);
    }
    endInsertRows();
    if (first > 0) {
        // A GUID met again marks rows added before too.
        emit dataChanged(index(0, 0), index(first - 1, ColumnCount - 1),
                         {Qt::BackgroundRole, Qt::ToolTipRole});
    }
}

void ObjectsModel::UpdateIcons(std::size_t file, const std::vector<CatalogueObject>& objects) {
    const auto first = firstRows_.find(file);
    if (first == firstRows_.end()) {
        return;
    }
    for (const CatalogueObject& object : objects) {
        // Position counts from the file's first row: in a block starting at row 10, Position 2 is
        // row 12. Rows past the end or of another file are skipped.
        const int row = first->second + static_cast<int>(object.Position);
        if (row >= static_cast<int>(objects_.size()) ||
            files_[static_cast<std::size_t>(row)] != file) {
            continue;
        }
        CatalogueObject& kept = objects_[static_cast<std::size_t>(row)];
        kept.Icon = object.Icon;
        kept.SmallIcon = object.SmallIcon;
        kept.Notes = object.Notes;
        // The old pixmap must go, or IconOf would keep returning it.
        pixmaps_.erase(row);
    }
    const int last = first->second + static_cast<int>(objects.size()) - 1;
    emit dataChanged(index(first->second, 0), index(last, ColumnCount - 1),
                     {Qt::DecorationRole, Qt::ToolTipRole});
}

// A row out of range throws. The reference holds only until the next Append, which may move the
// vector's storage.
const CatalogueObject& ObjectsModel::Object(int row) const {
    return objects_.at(static_cast<std::size_t>(row));
}

std::size_t ObjectsModel::FileOf(int row) const {
    return files_.at(static_cast<std::size_t>(row));
}

bool ObjectsModel::SharesGuid(int row) const {
    const auto count = guidCounts_.find(Object(row).Guid);
    return count != guidCounts_.end() && count->second > 1;
}

// The table is flat, so a valid parent has no children.
int ObjectsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(objects_.size());
}

int ObjectsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QPixmap ObjectsModel::IconOf(int row) const {
    const auto kept = pixmaps_.find(row);
    if (kept != pixmaps_.end()) {
        return kept->second;
    }
    const CatalogueObject& object = Object(row);
    QPixmap pixmap = Placeholder();
    if (object.SmallIcon) {
        const QImage image = PngImage(*object.SmallIcon);
        if (!image.isNull()) {
            pixmap = QPixmap::fromImage(image);
        }
    }
    // While the icon is pending the picture is not kept, so later paints look at the object again.
    if (object.Icon != IconSource::Pending) {
        pixmaps_.emplace(row, pixmap);
    }
    return pixmap;
}

QVariant ObjectsModel::Display(const CatalogueObject& object, int column) const {
    switch (column) {
    case NameColumn:
        return ObjectName(object);
    case PriceColumn:
        return object.Price;
    case GuidColumn:
        return QString::fromStdString(GuidText(object.Guid));
    case TypeColumn:
        return object.Type;
    case FileColumn:
        return FileText(object.File);
    default:
        return {};
    }
}

QString ObjectsModel::ToolTip(int row) const {
    const CatalogueObject& object = Object(row);
    QStringList lines{QString::fromStdString(Windows1252ToUtf8(object.File.Name()))};
    if (SharesGuid(row)) {
        lines << QStringLiteral("GUID %1 is shared by %2 objects")
                     .arg(QString::fromStdString(GuidText(object.Guid)))
                     .arg(guidCounts_.at(object.Guid));
    }
    for (const std::string& note : object.Notes) {
        lines << Text(note);
    }
    return lines.join(QLatin1Char('\n'));
}

QVariant ObjectsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const CatalogueObject& object = Object(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return Display(object, index.column());
    case SortRole:
        // GUIDs sort by value instead of by their text; names and files are lower-cased; price and
        // type sort as Display returns them.
        return index.column() == GuidColumn ? QVariant(object.Guid)
               : index.column() == NameColumn || index.column() == FileColumn
                   ? QVariant(Display(object, index.column()).toString().toLower())
                   : Display(object, index.column());
    case Qt::DecorationRole:
        return index.column() == NameColumn ? QVariant(IconOf(index.row())) : QVariant();
    case Qt::BackgroundRole:
        return SharesGuid(index.row()) ? QVariant(QColor(255, 205, 205)) : QVariant();
    case Qt::ToolTipRole:
        return ToolTip(index.row());
    default:
        return {};
    }
}

QVariant ObjectsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    // The order must follow the Column enum, since section is the index.
    static const char* const names[] = {"Name", "Price", "GUID", "Type", "File"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(names[section]) : QVariant();
}

ObjectsFilter::ObjectsFilter(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(ObjectsModel::SortRole);
}

void ObjectsFilter::SetText(const QString& text) {
    text_ = text.trimmed();
    // The prefix is dropped, so " 0x1A2B " searches for 1A2B; 0x alone becomes empty and no longer
    // limits the rows.
    if (text_.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive)) {
        text_ = text_.mid(2);
    }
    invalidateFilter();
}

void ObjectsFilter::SetPriceRange(int lowest, int highest) {
    lowest_ = lowest;
    highest_ = highest;
    invalidateFilter();
}

bool ObjectsFilter::filterAcceptsRow(int sourceRow, const QModelIndex& /*parent*/) const {
    // The cast is unchecked: the source model must be an ObjectsModel.
    const auto* objects = static_cast<const ObjectsModel*>(sourceModel());
    const CatalogueObject& object = objects->Object(sourceRow);
    // Both ends of the range pass; a lowest above the highest leaves no rows.
    if (object.Price < lowest_ || object.Price > highest_) {
        return false;
    }
    return text_.isEmpty() || ObjectName(object).contains(text_, Qt::CaseInsensitive) ||
           QString::fromStdString(GuidText(object.Guid)).contains(text_, Qt::CaseInsensitive);
}
