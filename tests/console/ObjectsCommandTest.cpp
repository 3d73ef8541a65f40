/*
 * Checks the object listing and the thumbnail writer end to end, through real files in a temporary
 * folder. The fixture writes a small IFF file whose three objects differ in where their icon comes
 * from. A test lists that file, or an archive built around the same bytes, through a helper that
 * returns exit code, output and errors together. The output is then parsed back as JSON or read
 * line by line as CSV, and icons and thumbnails are loaded again to compare their sizes. The index
 * test also opens the database itself to see what the first run stored.
 */
#include "console/ObjectsCommand.h"
#include "console/CommandLineRequest.h"
#include "console/ThumbnailCommand.h"

#include "catalogue/CatalogueIndex.h"
#include "imageio/IconImage.h"
#include "testkit/CatalogueWriter.h"
#include "testkit/FarWriter.h"
#include "testkit/IffWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testkit::AddCatalogueObject;

// A chair with a stored icon, a lamp drawn from its draw groups, and a sign with neither.
testkit::IffWriter Objects() {
    testkit::IffWriter file;
    testkit::AddCataloguePalette(file);
    // The space after \xE9 ends the hex escape; a letter from a to f right behind it would be read
    // as part of the number. The byte is é in Latin-1, and the listing must print it as UTF-8.
    AddCatalogueObject(file, {.ObjdId = 128,
                              .Guid = 0x00C0FFEE,
                              .Price = 120,
                              .Name = "Chair",
                              .Description = "Caf\xE9 chair",
                              .CatalogueId = 2000,
                              .StoredIconSize = 37});
    AddCatalogueObject(file, {.ObjdId = 129,
                              .Guid = 0xABCDEF01,
                              .Price = 45,
                              .Name = "Lamp",
                              .CatalogueId = 2001,
                              .BaseGraphic = 100,
                              .SpriteSize = 20});
    AddCatalogueObject(file, {.ObjdId = 130, .Guid = 7, .Name = "Sign", .CatalogueId = 2002});
    return file;
}

struct Printed {
    int Code = 0;
    std::string Out;
    std::string Errors;
};

Printed ListOf(const ObjectsRequest& request) {
    std::ostringstream out;
    std::ostringstream errors;
    const int code = ListObjects(request, out, errors);
    return {code, out.str(), errors.str()};
}

// A parse error is reported but does not stop the test. The array is then empty, so callers that
// index into it assert its size first.
QJsonArray Json(const std::string& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.array();
}

class ObjectsCommandTest : public ::testing::Test {
protected:
    ObjectsCommandTest() {
        // The folder must exist before the file is written into it. Both paths are already set
        // here, because members are initialised in declaration order; that is why folder is
        // declared first.
        fs::create_directories(folder.Path());
        Objects().WriteTo(file);
    }
    testkit::TempFile folder{".d"};
    std::string file = folder.Path() + "/objects.iff";
    // The fixture does not create the cache folder, so opening the index has to.
    std::string index = folder.Path() + "/cache/objects.sqlite";
};

TEST_F(ObjectsCommandTest, PrintsAnObjectPerEntryAsJson) {
    const Printed printed = ListOf({.Path = file});
    EXPECT_EQ(printed.Code, 0);
    EXPECT_EQ(printed.Errors, "");
    const QJsonArray objects = Json(printed.Out);
    ASSERT_EQ(objects.size(), 3);
    const QJsonObject chair = objects[0].toObject();
    EXPECT_EQ(chair["path"].toString().toStdString(), fs::absolute(file).lexically_normal());
    EXPECT_TRUE(chair["entry"].isNull());
    EXPECT_EQ(chair["objd_id"].toInt(), 128);
    // GUIDs are printed as eight upper-case hex digits, so 0x00C0FFEE keeps its leading zeros.
    EXPECT_EQ(chair["guid"].toString(), "00C0FFEE");
    EXPECT_EQ(chair["name"].toString(), "Chair");
    EXPECT_EQ(chair["description"].toString(), QString::fromUtf8("Caf\u00E9 chair"));
    EXPECT_EQ(chair["price"].toInt(), 120);
    EXPECT_EQ(chair["master_id"].toInt(), 0);
    EXPECT_EQ(chair["sub_index"].toInt(), 0);
    EXPECT_EQ(chair["catalog_id"].toInt(), 2000);
    EXPECT_EQ(chair["icon"].toString(), "stored");
    EXPECT_EQ(chair["notes"].toArray().size(), 0);
    EXPECT_EQ(objects[1].toObject()["icon"].toString(), "drawn");
    const QJsonObject sign = objects[2].toObject();
    EXPECT_TRUE(sign["icon"].isNull());
    EXPECT_GT(sign["notes"].toArray().size(), 0);
}

TEST_F(ObjectsCommandTest, AnArchiveNamesEachEntryAndCsvHasAHeaderRow) {
    testkit::FarWriter archive;
    // The text entry comes first, yet the run must succeed and the first data row must be the
    // chair's: an entry that holds no objects is no failure.
    archive.Entry("readme.txt", {'h', 'i'}).Entry("objects\\chairs.iff", Objects().Build());
    const std::string path = folder.Path() + "/objects.far";
    archive.WriteTo(path);
    const Printed printed = ListOf({.Path = path, .Csv = true});
    EXPECT_EQ(printed.Code, 0);
    std::istringstream lines(printed.Out);
    std::string header;
    std::string first;
    std::getline(lines, header);
    std::getline(lines, first);
    // getline strips only the line feed, so the \r left at the end shows that rows end in CR LF.
    EXPECT_EQ(header, "path,entry,objd_id,guid,name,description,price,master_id,sub_index,"
                      "catalog_id,type,icon,notes\r");
    EXPECT_EQ(first, path +
                         ",objects\\chairs.iff,128,00C0FFEE,Chair,Caf\u00E9 chair,120,0,0,2000,4,"
                         "stored,\r");
}

TEST_F(ObjectsCommandTest, WritesEachIconAtItsOwnSizeUnderItsGuid) {
    const QString icons = QString::fromStdString(folder.Path() + "/icons");
    const Printed printed = ListOf({.Path = file, .IconsFolder = icons});
    EXPECT_EQ(printed.Code, 0) << printed.Errors;
    // QDir sorts by name by default, which settles the order here. The sign has no icon and so
    // leaves no file.
    EXPECT_EQ(QDir(icons).entryList(QDir::Files), QStringList({"00C0FFEE.png", "ABCDEF01.png"}));
    const QImage stored(icons + "/00C0FFEE.png");
    EXPECT_EQ(stored.size(), QSize(37, 37));
    const QImage drawn(icons + "/ABCDEF01.png");
    EXPECT_EQ(drawn.size(), QSize(20, 20));
    EXPECT_TRUE(drawn.hasAlphaChannel());
    EXPECT_EQ(drawn.pixelColor(10, 10), QColor(10, 70, 50));
}

TEST_F(ObjectsCommandTest, TheIndexServesASecondRunAndAChangedFileIsReadAgain) {
    EXPECT_EQ(ListOf({.Path = file, .IndexPath = index}).Code, 0);
    CatalogueIndex open(index);
    // The key is built from the absolute path, and it has to equal the one the run stored its
    // objects under, or the lookup finds nothing.
    const auto key = IndexedFileOf(FileSpan::WholeFile(fs::absolute(file)), 1);
    ASSERT_TRUE(key);
    const auto kept = open.Objects(*key);
    ASSERT_TRUE(kept.has_value());
    ASSERT_EQ(kept->size(), 3U);
    EXPECT_EQ((*kept)[0].Icon, IconSource::Stored);
    // The lamp draws at 20 x 20, but its small icon is kept at 37 x 37, the size of the chair's
    // stored one.
    ASSERT_TRUE((*kept)[1].SmallIcon);
    EXPECT_EQ(PngImage(*(*kept)[1].SmallIcon).size(), QSize(37, 37));

    const Printed second = ListOf({.Path = file, .IndexPath = index});
    // The run without an index is the yardstick: using the index must not change what is printed.
    EXPECT_EQ(Json(second.Out), Json(ListOf({.Path = file}).Out));

    testkit::IffWriter other;
    AddCatalogueObject(other, {.ObjdId = 5, .Name = "Rug"});
    // Same path, new content: objects kept for the old content must not be served, so three
    // objects become one.
    other.WriteTo(file);
    const QJsonArray changed = Json(ListOf({.Path = file, .IndexPath = index}).Out);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0].toObject()["name"].toString(), "Rug");
}

TEST_F(ObjectsCommandTest, WhatCannotBeReadFailsWithALinePerFailure) {
    testkit::FarWriter archive;
    archive.Entry("good.iff", Objects().Build())
        .Entry({"broken.iff", Objects().Build(), {}, 12, {}, {}});
    const std::string path = folder.Path() + "/damaged.far";
    archive.WriteTo(path);
    const Printed damaged = ListOf({.Path = path});
    EXPECT_EQ(damaged.Code, 1);
    EXPECT_NE(damaged.Errors.find("broken.iff: its two sizes differ"), std::string::npos)
        << damaged.Errors;
    // The good entry's three objects are still printed although the exit code is 1.
    EXPECT_EQ(Json(damaged.Out).size(), 3);

    const Printed missing = ListOf({.Path = folder.Path() + "/missing.iff"});
    EXPECT_EQ(missing.Code, 1);
    EXPECT_NE(missing.Errors.find("No such file or directory"), std::string::npos);
    // When the file itself cannot be opened, nothing is printed, not even an empty JSON array.
    EXPECT_EQ(missing.Out, "");
}

TEST_F(ObjectsCommandTest, AThumbnailShowsTheFirstIconOrElseADrawGroupOrSprite) {
    const QString output = QString::fromStdString(folder.Path() + "/thumb.png");
    std::ostringstream errors;
    ASSERT_EQ(WriteThumbnail(128, file, output, errors), 0) << errors.str();
    // The chair's 37 x 37 icon, three times as large.
    EXPECT_EQ(QImage(output).size(), QSize(111, 111));
    // An icon larger than the limit is shrunk to it, here from 37 to 16.
    ASSERT_EQ(WriteThumbnail(16, file, output, errors), 0);
    EXPECT_EQ(QImage(output).size(), QSize(16, 16));

    testkit::IffWriter sprites;
    testkit::AddCataloguePalette(sprites);
    sprites.Chunk("SPR2", 1, "sprite",
                  testkit::Spr2Body({testkit::Spr2Sprite(30, 10, testkit::CataloguePaletteId,
                                                         testkit::SolidSprite(30, 10, 9))},
                                    testkit::CataloguePaletteId));
    const std::string loose = folder.Path() + "/sprites.iff";
    sprites.WriteTo(loose);
    // Enlarging goes by whole factors: 30 x 10 fits into 64 twice, as 60 x 20, while three times
    // would be 90 wide.
    ASSERT_EQ(WriteThumbnail(64, loose, output, errors), 0) << errors.str();
    EXPECT_EQ(QImage(output).size(), QSize(60, 20));

    testkit::IffWriter empty;
    empty.WriteTo(loose);
    // A fresh stream, so that the message found can only come from this call.
    std::ostringstream nothing;
    EXPECT_EQ(WriteThumbnail(64, loose, output, nothing), 1);
    EXPECT_NE(nothing.str().find("no object icon, draw group or sprite"), std::string::npos);
}

} // namespace
