/*
 * Builds small files in memory, reads their chunk tables and asks ReadFieldView for the rows of
 * one chunk. What is tested is the choice of reader by chunk type and the lookups across chunks:
 * labels for constants, names for slots, routines for calls, and the table a resource map is
 * compared with. Decoy chunks with neighbouring ids show that a lookup goes by id and not by
 * position.
 */
#include "RowsPrinter.h"

#include "iff/ChunkTable.h"
#include "iff/MemoryChunkSource.h"
#include "objects/BconReader.h"
#include "objects/FieldViews.h"
#include "testkit/IffWriter.h"
#include "testkit/ObjectWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TableWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;

// A file as the window holds it: its chunk table and a source for its lookups.
struct OpenFile {
    // The table is read from the bytes Source holds, so Source has to be built first; the
    // initialiser list sees to that.
    explicit OpenFile(const testkit::IffWriter& writer) : Source(writer.Build()) {
        MemoryBytes bytes(Source.FileBytes());
        Table = ReadChunkTable(bytes);
    }
    // The index counts chunks from 0 in the order they were written, and at() throws for one past
    // the end. The context is built anew from the whole table on each call.
    FieldRows View(std::size_t index) {
        return ReadFieldView(Source, Table.at(index), FieldViewContext(Table));
    }

    MemoryChunkSource Source;
    std::vector<CIFFType> Table;
};

TEST(FieldViewsTest, EveryObjectChunkTypeHasAFieldViewWhateverItsCase) {
    for (const char* type : {"OBJD", "OBJf", "objf", "BHAV", "TTAB", "SLOT", "BCON", "TRCN", "TPRP",
                             "GLOB", "FWAV", "rsmp", "objt", "OBJT", "WALm", "FLRm", "FCNS", "HOUS",
                             "FAMI", "SIMI", "THMB", "TATT", "CARR", "TREE", "TMPL"}) {
        EXPECT_TRUE(HasFieldView(testkit::BodyRecord(type, {}))) << type;
    }
    // Types without a view must yield no rows at all, even when the record has a body.
    MemoryChunkSource empty(testkit::IffWriter().Build());
    for (const char* type : {"STR#", "SPR2", "XXXX", ""}) {
        const CIFFType chunk = testkit::BodyRecord(type, {1, 2, 3});
        EXPECT_FALSE(HasFieldView(chunk)) << type;
        EXPECT_TRUE(ReadFieldView(empty, chunk, FieldViewContext({})).empty()) << type;
    }
}

// The labels for constants 9 are stored after them, so the lookup has to search the whole table.
// Constants 10 have no TRCN of their own and must stay unlabelled instead of borrowing one.
TEST(FieldViewsTest, ConstantsTakeTheLabelsOfTheTrcnWithTheirId) {
    const Bytes constants = testkit::BconBody({5, 6});
    testkit::IffWriter writer;
    writer.Chunk("TRCN", 8, "other", testkit::TrcnBody({"wrong", "wrong"}));
    writer.Chunk("BCON", 9, "tuning", constants);
    writer.Chunk("BCON", 10, "unlabelled", constants);
    writer.Chunk("TRCN", 9, "labels", testkit::TrcnBody({"speed", "offset"}));
    OpenFile file(writer);
    EXPECT_EQ(file.View(1), ReadBcon(constants, {"speed", "offset"}));
    EXPECT_EQ(file.View(2), ReadBcon(constants, {}));
}

TEST(FieldViewsTest, SlotsTakeTheirNamesFromStringTable257) {
    testkit::IffWriter writer;
    writer.Chunk("STR#", 256, "other", testkit::CountedStringTable({"wrong"}));
    writer.Chunk("STR#", 257, "names", testkit::CountedStringTable({"Seat", "Table top"}));
    writer.Chunk("SLOT", 1, "slots", testkit::SlotBody(4, {{}, {}}));
    OpenFile file(writer);
    const FieldRows rows = file.View(2);
    // Four leading rows and nine for each of two slots make 22, which puts the named rows at 4 and
    // 4 + 9 = 13.
    ASSERT_EQ(rows.size(), 22U);
    EXPECT_EQ(rows[4].Meaning, "Seat");
    EXPECT_EQ(rows[13].Meaning, "Table top");
}

TEST(FieldViewsTest, RoutinesAreLabelledFromTheBhavChunksOfTheTable) {
    testkit::IffWriter writer;
    writer.Chunk("BHAV", 4096, "Init", testkit::BhavBody({{.Opcode = 4097}}));
    // The lower-case type checks that routines are collected whatever the case, while the link
    // still says BHAV.
    writer.Chunk("bhav", 4097, "Helper", testkit::BhavBody({}));
    writer.Chunk("OBJf", 1, "entry points", testkit::ObjfBody({{0, 4096}}));
    OpenFile file(writer);
    const FieldRows calls = file.View(0);
    ASSERT_EQ(calls.size(), 8U);
    // Compares only the text before the first semicolon; without one, find gives npos and the
    // whole meaning is compared.
    EXPECT_EQ(calls[7].Meaning.substr(0, calls[7].Meaning.find(';')), "call: private 'Helper'");
    EXPECT_EQ(calls[7].Link, (ChunkLink{"BHAV", 4097}));
    const FieldRows entries = file.View(2);
    ASSERT_EQ(entries.size(), 5U);
    EXPECT_EQ(entries[4].Meaning, "action: private 'Init'; guard: none");
}

TEST(FieldViewsTest, TheResourceMapIsCheckedAgainstTheTable) {
    testkit::IffWriter writer;
    writer.Chunk("STR#", 300, "strings", Bytes{0, 0});
    // The argument is evaluated before the chunk is added, so the map lists the strings and not
    // itself.
    writer.Chunk("rsmp", 0, "", testkit::ResourceMap(testkit::MapTypesOf(writer)));
    OpenFile file(writer);
    const FieldRows rows = file.View(1);
    ASSERT_EQ(rows.size(), 7U);
    EXPECT_EQ(rows[6].Meaning, "matches the chunk table");
    EXPECT_EQ(rows[6].Link, (ChunkLink{"STR#", 300}));
}

} // namespace
