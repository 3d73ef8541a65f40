/*
 * Shows one catalogue object as a card to read: labels for the texts, lists for images and
 * interactions, and a table for slots. The constructor builds the empty controls once, and Show
 * refills them for each object. Show first writes what the catalogue entry already holds, then
 * reads the object's file for the rest, so a failed read still leaves the name, description and
 * facts on the card.
 */
#include "viewer/ObjectCard.h"

#include "catalogue/Catalogue.h"
#include "catalogue/ObjectDetails.h"
#include "catalogue/ObjectFile.h"
#include "iff/Windows1252.h"
#include "imageio/BitmapAdaptor.h"
#include "imageio/BmpFile.h"
#include "imageio/IconImage.h"
#include "viewer/ObjectsModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// QString expects UTF-8, and a Windows-1252 byte such as 0xE9 (é) is malformed there on its own.
// Text already in UTF-8 must not pass through here, or its accented letters would be converted
// twice.
QString Text(const std::string& stored) {
    return QString::fromStdString(Windows1252ToUtf8(stored));
}

// The tags make the label read its text as rich text, and the text is not escaped, so pass fixed
// words only.
QLabel* Heading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("<b>%1</b>").arg(text), parent);
    return label;
}

// An image of a draw group, no larger than this in the card's list.
constexpr int ImageSize = 96;

} // namespace

ObjectCard::ObjectCard(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    Icon = new QLabel(this);
    Icon->setAlignment(Qt::AlignCenter);
    Icon->setMinimumHeight(IconSize);
    Name = new QLabel(this);
    Name->setWordWrap(true);
    // By default a label guesses the format, and a name that contains tags would be drawn as
    // markup.
    Name->setTextFormat(Qt::PlainText);
    QFont bold = Name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    Name->setFont(bold);
    Description = new QLabel(this);
    Description->setWordWrap(true);
    Description->setTextFormat(Qt::PlainText);
    Facts = new QLabel(this);
    Facts->setTextFormat(Qt::PlainText);
    Facts->setWordWrap(true);
    Facts->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Images = new QListWidget(this);
    Images->setViewMode(QListView::IconMode);
    Images->setIconSize(QSize(ImageSize, ImageSize));
    Images->setResizeMode(QListView::Adjust);
    Images->setMovement(QListView::Static);
    Images->setWordWrap(true);
    // Each cell is 160 by 136, which leaves room for the label below a picture of 96. The minimum
    // height on the next line, 272, shows two rows of cells.
    Images->setGridSize(QSize(ImageSize + 64, ImageSize + 40));
    Images->setMinimumHeight(2 * (ImageSize + 40));
    Interactions = new QListWidget(this);
    Slots = new QTableWidget(0, 3, this);
    Slots->setHorizontalHeaderLabels(
        {QStringLiteral("Field"), QStringLiteral("Value"), QStringLiteral("Meaning")});
    Slots->horizontalHeader()->setStretchLastSection(true);
    Slots->verticalHeader()->hide();
    Slots->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Notes = new QLabel(this);
    Notes->setWordWrap(true);
    Notes->setTextFormat(Qt::PlainText);
    layout->addWidget(Icon);
    layout->addWidget(Name);
    layout->addWidget(Description);
    layout->addWidget(Facts);
    layout->addWidget(Heading(QStringLiteral("Draw groups"), this));
    // Spare height is shared 3 to 1 to 1 between the images, the interactions and the slots.
    layout->addWidget(Images, 3);
    layout->addWidget(Heading(QStringLiteral("Interactions"), this));
    layout->addWidget(Interactions, 1);
    layout->addWidget(Heading(QStringLiteral("Slots"), this));
    layout->addWidget(Slots, 1);
    layout->addWidget(Notes);
}

void ObjectCard::Clear() {
    Icon->clear();
    Name->clear();
    Description->clear();
    Facts->clear();
    Images->clear();
    Interactions->clear();
    // Removes the rows and their items but keeps the column headings, which clear() would remove
    // as well.
    Slots->setRowCount(0);
    Notes->clear();
}

void ObjectCard::Show(const CatalogueObject& object) {
    // Done first, so that nothing of the previous object remains if the read below fails.
    Clear();
    Name->setText(ObjectName(object));
    Description->setText(QString::fromStdString(object.Description));
    // Each arg() fills the lowest marker left in the text so far, including one brought in by an
    // earlier value. The file name therefore goes last, where a percent sign and digit in it stay
    // as they are.
    Facts->setText(QStringLiteral("Price: %1\nGUID: %2\nOBJD %3 in %4")
                       .arg(object.Price)
                       .arg(QString::fromStdString(GuidText(object.Guid)))
                       .arg(object.ObjdId)
                       .arg(Text(object.File.Name())));
    ObjectDetails details;
    try {
        details = ReadObjectDetails(object.File, object.Position, BmpFile::Picture);
    } catch (const std::exception& error) {
        // The error takes the place of all notes: the object's own notes are added only after a
        // successful read.
        Notes->setText(QString::fromUtf8(error.what()));
        return;
    }
    // Without an icon the label stays blank but keeps its minimum height, so the name below does
    // not move up.
    if (details.Icon.Source != IconSource::None) {
        Icon->setPixmap(QPixmap::fromImage(StraightImage(details.Icon.Picture)));
    }
    for (const DrawGroupImage& image : details.Images) {
        const QImage picture = ToQImage(*image.Picture, true);
        // Pictures are only ever made smaller: 200 x 100 becomes 96 x 48, while 40 x 30 stays as
        // it is. Passing the list as parent adds the item to it and makes the list its owner.
        auto* item = new QListWidgetItem(
            QIcon(QPixmap::fromImage(picture.width() > ImageSize || picture.height() > ImageSize
                                         ? picture.scaled(ImageSize, ImageSize, Qt::KeepAspectRatio,
                                                          Qt::SmoothTransformation)
                                         : picture)),
            QString::fromStdString(image.Label), Images);
        // Gives the size before scaling, since the scaled picture is a copy.
        item->setToolTip(QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height()));
    }
    for (const ObjectInteraction& interaction : details.Interactions) {
        Interactions->addItem(Text(interaction.Name) + QStringLiteral(" \u2014 ") +
                              Text(interaction.Action));
    }
    // The rows must exist before the items are set, as the table does not grow by itself. It then
    // owns the items.
    Slots->setRowCount(static_cast<int>(details.Slots.size()));
    for (int row = 0; row < Slots->rowCount(); ++row) {
        const FieldRow& slot = details.Slots[static_cast<std::size_t>(row)];
        Slots->setItem(row, 0, new QTableWidgetItem(Text(slot.Field)));
        Slots->setItem(row, 1, new QTableWidgetItem(Text(slot.Value)));
        Slots->setItem(row, 2, new QTableWidgetItem(Text(ShownMeaning(slot))));
    }
    QStringList notes;
    // as_const gives both pointers the same type, which the braced list needs: the object is const
    // here and the details are not. The catalogue's notes come before those of the read.
    for (const std::vector<std::string>* list : {&object.Notes, &std::as_const(details.Notes)}) {
        for (const std::string& note : *list) {
            notes << Text(note);
        }
    }
    Notes->setText(notes.join(QLatin1Char('\n')));
}
