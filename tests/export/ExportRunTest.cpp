/*
 * Checks a whole export run: what the manifest records, how the work is shared between workers,
 * and what happens on a failed write, a cancelled run or a chunk that needs too much memory. Most
 * tests export MixedFile, whose seven chunks cover types that write files and chunks that write
 * none. Export leaves the chunks read in source and the output in writer, and Manifest and Strings
 * then read the captured manifest.json back. Anything that changes the run, such as a failing name
 * or a stop request, has to be set up before Export is called.
 */
#include "ExportFixture.h"

#include "iff/Limits.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/ObjectWriter.h"
#include "testkit/TableWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <numeric>
#include <stop_token>

namespace {

using testkit::Spr2Commands;
using testkit::Spr2Sprite;

// One painted pixel is enough whatever the size, since the rest stays unpainted. A 65535 x 65535
// sprite therefore takes few bytes in the file and becomes large only when it is decoded.
testkit::Bytes OneSprite(std::uint16_t width, std::uint16_t height) {
    Spr2Commands rows;
    rows.Row().ColourOnly({1}).End();
    return testkit::Spr2Body({Spr2Sprite(width, height, 7, rows.Data())}, 7);
}

// A palette, a sprite, a sprite chunk of a version that does not decode, a draw group chunk
// without groups, a type that is not exported and a string table.
testkit::IffWriter MixedFile() {
    testkit::IffWriter file;
    file.Chunk("PALT", 7, "palette", TestPalette());
    file.Chunk("SPR2", 1, "good", OneSprite(1, 1));
    file.Chunk("SPR2", 2, "bad version", testkit::Spr2Body({Spr2Sprite(1, 1, 7, {})}, 7, 999));
    file.Chunk("DGRP", 3, "no groups", testkit::DgrpBody({}));
    file.Chunk("OBJf", 4, "entry points", testkit::ObjfBody({{}, {}, {}, {}}));
    file.Chunk("STR#", 5, "strings", testkit::CountedStringTable({"one"}));
    file.Chunk("XXXX", 6, "filler", testkit::Bytes{1, 2, 3});
    return file;
}

// A missing manifest fails the test and gives an empty object, so the end iterator is not read.
// Text that does not parse fails it too, with the parser's message.
QJsonObject Manifest(const CapturingWriter& writer, const std::string& folder) {
    const auto found = writer.files.find(folder + "/manifest.json");
    EXPECT_NE(found, writer.files.end());
    if (found == writer.files.end()) {
        return {};
    }
    QJsonParseError error{};
    const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(found->second), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// A value that is missing or no array gives an empty list, so a check for an empty list does not
// show that the key is there.
QStringList Strings(const QJsonValue& value) {
    QStringList texts;
    for (const QJsonValue& text : value.toArray()) {
        texts << text.toString();
    }
    return texts;
}

// Each group's view by its number, also for a group that writes no picture.
TEST_F(ExportFixture, TheManifestNamesTheViewOfEveryDrawGroup) {
    using testkit::DgrpEntry;
    using testkit::DgrpGroup;
    Spr2Commands pixel;
    pixel.Row().ColourOnly({1}).End();
    testkit::IffWriter file;
    file.Chunk("PALT", 7, "palette", TestPalette());
    file.Chunk("SPR2", 10, "sprite", testkit::Spr2Body({Spr2Sprite(1, 1, 7, pixel.Data())}, 7));
    // Group 0 has direction 0x10 and zoom 3 with one entry; group 1 has direction 0x01 and zoom 1
    // with none.
    file.Chunk("DGRP", 20, "groups",
               testkit::DgrpBody(
                   {DgrpGroup(0x10, {DgrpEntry(10, 0, 0, 1)}, 3), DgrpGroup(0x01, {}, 1)}, 20000));
    EXPECT_TRUE(Export(file).Errors.empty());
    const QJsonArray chunks = Manifest(writer, Folder())[QStringLiteral("chunks")].toArray();
    ASSERT_EQ(chunks.size(), 3);
    // A sprite chunk has no views, so the key is left out instead of being written empty.
    EXPECT_FALSE(chunks[1].toObject().contains(QStringLiteral("groups")));
    const QJsonArray groups = chunks[2].toObject()[QStringLiteral("groups")].toArray();
    ASSERT_EQ(groups.size(), 2);
    const QJsonObject first = groups[0].toObject();
    EXPECT_EQ(first[QStringLiteral("group")].toInt(), 0);
    EXPECT_EQ(first[QStringLiteral("direction")].toString(), QStringLiteral("left front"));
    EXPECT_EQ(first[QStringLiteral("zoom")].toString(), QStringLiteral("near"));
    const QJsonObject second = groups[1].toObject();
    EXPECT_EQ(second[QStringLiteral("group")].toInt(), 1);
    EXPECT_EQ(second[QStringLiteral("direction")].toString(), QStringLiteral("right rear"));
    EXPECT_EQ(second[QStringLiteral("zoom")].toString(), QStringLiteral("far"));
    // Group 1 appears among the groups but adds no file.
    EXPECT_EQ(Strings(chunks[2].toObject()[QStringLiteral("files")]),
              (QStringList{"DGRP_20_0.png", "DGRP_20_0_depth.png"}));
}

TEST_F(ExportFixture, TheManifestNamesEveryChunkAndWhatWasWrittenForIt) {
    const ExportResult result = Export(MixedFile());
    EXPECT_TRUE(result.Errors.empty());
    EXPECT_FALSE(result.Cancelled);
    EXPECT_EQ(result.Folder, Folder());
    // PALT 2, SPR2 3, OBJf 1, STR# 1, XXXX 1 and the manifest.
    EXPECT_EQ(result.FilesWritten, 9U);

    const QJsonObject manifest = Manifest(writer, Folder());
    const QString path = QString::fromStdString(temp.Path());
    EXPECT_EQ(manifest[QStringLiteral("source")].toObject()[QStringLiteral("path")].toString(),
              path);
    // The entry is named just for a source inside an archive; here it is a loose file.
    EXPECT_FALSE(manifest[QStringLiteral("source")].toObject().contains(QStringLiteral("entry")));
    const QJsonObject summary = manifest[QStringLiteral("summary")].toObject();
    EXPECT_EQ(summary[QStringLiteral("File")].toObject()[QStringLiteral("File Name")].toString(),
              path);
    EXPECT_EQ(summary[QStringLiteral("Header")].toObject()[QStringLiteral("Header 1")].toString(),
              QStringLiteral("IFF FILE 2.5:TYPE FOLLOWED BY SIZE"));
    EXPECT_TRUE(summary.contains(QStringLiteral("Resource Map Not available")));

    const QJsonArray chunks = manifest[QStringLiteral("chunks")].toArray();
    ASSERT_EQ(chunks.size(), 7);
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        const QJsonObject chunk = chunks[i].toObject();
        // The manifest lists the chunks in file order, so the same index finds the record that was
        // read.
        const CIFFType& record = source.Chunks[static_cast<std::size_t>(i)];
        EXPECT_EQ(chunk[QStringLiteral("type")].toString().toStdString(), record.Type);
        EXPECT_EQ(chunk[QStringLiteral("id")].toInt(), record.ResourceId);
        EXPECT_EQ(chunk[QStringLiteral("label")].toString().toStdString(), record.Label);
        EXPECT_EQ(chunk[QStringLiteral("offset")].toInt(), record.Offset);
        EXPECT_EQ(chunk[QStringLiteral("size")].toInt(), record.Size);
        EXPECT_TRUE(Strings(chunk[QStringLiteral("errors")]).isEmpty());
        // A chunk either wrote files or says why it wrote none.
        EXPECT_NE(Strings(chunk[QStringLiteral("files")]).isEmpty(),
                  Strings(chunk[QStringLiteral("notes")]).isEmpty())
            << record.Type;
    }
    // The files stand in the order they are written, colour, depth and alpha, and not in name
    // order.
    EXPECT_EQ(Strings(chunks[1].toObject()[QStringLiteral("files")]),
              (QStringList{"SPR2_1_0.png", "SPR2_1_0_z.png", "SPR2_1_0_a.png"}));
    EXPECT_EQ(Strings(chunks[5].toObject()[QStringLiteral("files")]), QStringList{"STR#_5.csv"});
    // The sprite chunk of version 999 and the draw group chunk without groups.
    for (const int undecoded : {2, 3}) {
        EXPECT_EQ(Strings(chunks[undecoded].toObject()[QStringLiteral("files")]), QStringList{});
    }
    // What the window shows as fields is written as CSV, with the marks; what it shows as
    // bytes, as its body.
    EXPECT_EQ(Strings(chunks[4].toObject()[QStringLiteral("files")]), QStringList{"OBJf_4.csv"});
    const std::string& fields = writer.files.at(Folder() + "/OBJf_4.csv");
    EXPECT_TRUE(fields.starts_with("Field,Value,Meaning\r\nheader field 0,0,\r\n")) << fields;
    EXPECT_NE(fields.find("(unverified)\r\n"), std::string::npos) << fields;
    EXPECT_EQ(Strings(chunks[6].toObject()[QStringLiteral("files")]), QStringList{"XXXX_6.bin"});
    // The body has no zero byte, so it can be compared as a plain text literal.
    EXPECT_EQ(writer.files.at(Folder() + "/XXXX_6.bin"), std::string("\x01\x02\x03"));
}

TEST_F(ExportFixture, ManyWorkersWriteWhatOneWorkerWrites) {
    testkit::IffWriter file = MixedFile();
    // 40 more sprite chunks make 47 with the seven of MixedFile. Their widths run from 1 to 7: id
    // 100 gives 100 % 7 + 1 = 3.
    for (std::uint32_t id = 100; id < 140; ++id) {
        file.Chunk("SPR2", id, "more", OneSprite(static_cast<std::uint16_t>(id % 7 + 1), 3));
    }
    // This run also fills source, which the second export reads, so both start from the same
    // chunks.
    Export(file, {.Workers = 1});
    CapturingWriter parallel;
    std::vector<std::size_t> progress;
    // The callback appends to a plain vector without a lock, so the test depends on progress calls
    // not overlapping, whichever worker finishes a chunk.
    const ExportResult result = ExportAllChunks(
        source, parallel, {.Workers = 8, .Progress = [&](std::size_t done, std::size_t total) {
                               EXPECT_EQ(total, 47U);
                               progress.push_back(done);
                           }});
    EXPECT_TRUE(result.Errors.empty());
    // This takes in manifest.json, so its text must not depend on the number of workers or on
    // which chunk is done first.
    EXPECT_EQ(parallel.files, writer.files);
    ASSERT_EQ(parallel.pictures.size(), writer.pictures.size());
    // With equal counts, finding each name of the first run in the second shows that the two sets
    // of names are the same.
    for (const auto& [name, picture] : writer.pictures) {
        EXPECT_EQ(parallel.pictures.at(name).Pixels, picture.Pixels) << name;
    }
    // The count of finished chunks must be reported as 1, 2, 3 up to 47, without a gap or a
    // repeat.
    std::vector<std::size_t> expected(47);
    std::iota(expected.begin(), expected.end(), std::size_t{1});
    EXPECT_EQ(progress, expected);
}

TEST_F(ExportFixture, AFileThatCannotBeWrittenIsAnErrorAndTheRestIsWritten) {
    // The capturing writer throws ExportWriteError for this name, as for a file that cannot be
    // created.
    writer.failing.insert(Folder() + "/SPR2_1_0_z.png");
    const ExportResult result = Export(MixedFile());
    EXPECT_EQ(result.Errors,
              std::vector<std::string>{Folder() + "/SPR2_1_0_z.png: Cannot create file " +
                                       Folder() + "/SPR2_1_0_z.png"});
    // One less than the 9 of a full run; the manifest is still among them.
    EXPECT_EQ(result.FilesWritten, 8U);
    // The alpha picture comes after the depth picture, so the failure did not end the work on its
    // chunk.
    EXPECT_EQ(writer.pictures.count(Folder() + "/SPR2_1_0_a.png"), 1U);
    const QJsonObject sprite = Manifest(writer, Folder())[QStringLiteral("chunks")][1].toObject();
    EXPECT_EQ(Strings(sprite[QStringLiteral("files")]),
              (QStringList{"SPR2_1_0.png", "SPR2_1_0_a.png"}));
    EXPECT_EQ(Strings(sprite[QStringLiteral("errors")]).size(), 1);
}

TEST_F(ExportFixture, ACancelledExportBeginsNoChunkButWritesItsManifest) {
    std::stop_source stop;
    // Stopped before the run starts, so the outcome does not depend on timing.
    stop.request_stop();
    const ExportResult result = Export(MixedFile(), {.Stop = stop.get_token()});
    EXPECT_TRUE(result.Cancelled);
    EXPECT_TRUE(result.Errors.empty());
    // The manifest alone.
    EXPECT_EQ(result.FilesWritten, 1U);
    EXPECT_EQ(writer.Names(), std::vector<std::string>{Folder() + "/manifest.json"});
    const QJsonArray chunks = Manifest(writer, Folder())[QStringLiteral("chunks")].toArray();
    // Chunks that were not begun are still listed, each with its place in the file.
    ASSERT_EQ(chunks.size(), 7);
    EXPECT_EQ(Strings(chunks[0].toObject()[QStringLiteral("notes")]),
              QStringList{"the export was cancelled before this chunk"});
}

// With 64 workers each chunk may hold 2^22 pixels; the 1024 x 1024 sprite's three images and
// their pictures need 6 x 2^20, so it is exported again alone, with the whole limit. The
// 65535 x 65535 sprites pass even that: their chunks fail, keeping what they wrote before.
TEST_F(ExportFixture, AChunkTooLargeForItsShareIsExportedAloneAfterwards) {
    testkit::SprSharpCommands pixel;
    pixel.Row(testkit::SprSharpRow().Pixels({1})).End();
    testkit::IffWriter file;
    file.Chunk("PALT", 7, "palette", TestPalette());
    file.Chunk("SPR2", 1, "large", OneSprite(1024, 1024));
    file.Chunk("SPR2", 2, "too large", OneSprite(65535, 65535));
    file.Chunk("SPR#", 3, "small, then too large",
               testkit::SprSharpBody({testkit::SprSharpSprite(1, 1, pixel.Data()),
                                      testkit::SprSharpSprite(65535, 65535, pixel.Data())},
                                     7));
    // The 60 small tables bring the file to 64 chunks, as many as there are workers.
    for (std::uint32_t id = 10; id < 70; ++id) {
        file.Chunk("STR#", id, "filler", testkit::CountedStringTable({"x"}));
    }
    // Guards the premise of the test: a share, 2^22 = 4194304 pixels, must be less than the
    // 6291456 the large sprite needs. If the limit is raised, the sprite would fit at once and the
    // second attempt would go untested.
    static_assert(MaxDecodePixels / 64 < 6 * 1024 * 1024);
    const ExportResult result = Export(file, {.Workers = 64});
    // The alpha picture is the last of the sprite's three, so finding it shows that the second
    // attempt ran to its end.
    EXPECT_EQ(Picture("SPR2_1_0_a.png").Width, 1024);
    // Errors come in chunk order and name the chunk, not a file. The large sprite's first attempt
    // leaves no error behind.
    ASSERT_EQ(result.Errors.size(), 2U);
    EXPECT_TRUE(result.Errors[0].starts_with(Folder() + "/SPR2_2: Out of memory"))
        << result.Errors[0];
    EXPECT_TRUE(result.Errors[1].starts_with(Folder() + "/SPR#_3: Out of memory"))
        << result.Errors[1];
    // One picture of this sprite would have 65535 * 65535 = 4294836225 pixels, so the chunk fails
    // before its first file.
    EXPECT_EQ(writer.pictures.count(Folder() + "/SPR2_2_0.png"), 0U);
    const QJsonObject sharp = Manifest(writer, Folder())[QStringLiteral("chunks")][3].toObject();
    // The small sprite before the failure stays on record, and it is listed once.
    EXPECT_EQ(Strings(sharp[QStringLiteral("files")]), QStringList{"SPR#_3_0.png"});
    EXPECT_EQ(Strings(sharp[QStringLiteral("errors")]).size(), 1);
}

} // namespace
