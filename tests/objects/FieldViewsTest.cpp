#include "RowsPrinter.h"

#include "objects/BconReader.h"
#include "objects/FieldViews.h"
#include "objects/LabelReaders.h"
#include "testkit/IffWriter.h"
#include "testkit/ObjectWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TableWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::BodyRecord;
using testkit::Bytes;

CIFFType Record(std::string type, std::int32_t id, Bytes body, std::string label = {}) {
    CIFFType chunk = BodyRecord(std::move(type), std::move(body));
    chunk.ResourceId = id;
    chunk.Label = std::move(label);
    return chunk;
}

TEST(FieldViewsTest, EveryObjectChunkTypeHasAFieldViewWhateverItsCase) {
    for (const char* type : {"OBJD", "OBJf", "objf", "BHAV", "TTAB", "SLOT", "BCON", "TRCN", "TPRP",
                             "GLOB", "FWAV", "rsmp"}) {
        EXPECT_TRUE(HasFieldView(Record(type, 1, {}))) << type;
    }
    for (const char* type : {"STR#", "SPR2", "XXXX", ""}) {
        const CIFFType chunk = Record(type, 1, {1, 2, 3});
        EXPECT_FALSE(HasFieldView(chunk)) << type;
        EXPECT_TRUE(ReadFieldView(chunk, {}).empty()) << type;
    }
}

TEST(FieldViewsTest, ConstantsTakeTheLabelsOfTheTrcnWithTheirId) {
    const Bytes constants = testkit::BconBody({5, 6});
    const std::vector<CIFFType> table = {
        Record("TRCN", 8, testkit::TrcnBody({"wrong", "wrong"})),
        Record("BCON", 9, constants),
        Record("TRCN", 9, testkit::TrcnBody({"speed", "offset"})),
    };
    EXPECT_EQ(ReadFieldView(table[1], table), ReadBcon(constants, {"speed", "offset"}));
    EXPECT_EQ(ReadFieldView(table[1], {table[0], table[1]}), ReadBcon(constants, {}));
}

TEST(FieldViewsTest, SlotsTakeTheirNamesFromStringTable257) {
    const std::vector<CIFFType> table = {
        Record("STR#", 256, testkit::CountedStringTable({"wrong"})),
        Record("STR#", 257, testkit::CountedStringTable({"Seat", "Table top"})),
        Record("SLOT", 1, testkit::SlotBody(4, {{}, {}})),
    };
    const FieldRows rows = ReadFieldView(table[2], table);
    ASSERT_EQ(rows.size(), 22U);
    EXPECT_EQ(rows[4].Meaning, "Seat");
    EXPECT_EQ(rows[13].Meaning, "Table top");
}

TEST(FieldViewsTest, RoutinesAreLabelledFromTheBhavChunksOfTheTable) {
    const std::vector<CIFFType> table = {
        Record("BHAV", 4096, testkit::BhavBody({{.Opcode = 4097}}), "Init"),
        Record("bhav", 4097, testkit::BhavBody({}), "Helper"),
        Record("OBJf", 1, testkit::ObjfBody({{0, 4096}})),
    };
    const FieldRows calls = ReadFieldView(table[0], table);
    ASSERT_EQ(calls.size(), 7U);
    EXPECT_EQ(calls[6].Meaning.substr(0, calls[6].Meaning.find(';')), "call: private 'Helper'");
    EXPECT_EQ(calls[6].Link, (ChunkLink{"BHAV", 4097}));
    const FieldRows entries = ReadFieldView(table[2], table);
    ASSERT_EQ(entries.size(), 5U);
    EXPECT_EQ(entries[4].Meaning, "action: private 'Init'; guard: none");
}

TEST(FieldViewsTest, TheResourceMapIsCheckedAgainstTheTable) {
    testkit::IffWriter file;
    file.Chunk("STR#", 300, "strings", Bytes{0, 0});
    CIFFType strings = Record("STR#", 300, {0, 0}, "strings");
    strings.Offset = static_cast<std::int32_t>(file.OffsetOf(0));
    const CIFFType map = Record("rsmp", 0, testkit::ResourceMap(testkit::MapTypesOf(file)));
    const FieldRows rows = ReadFieldView(map, {strings, map});
    ASSERT_EQ(rows.size(), 7U);
    EXPECT_EQ(rows[6].Meaning, "matches the chunk table");
}

} // namespace
