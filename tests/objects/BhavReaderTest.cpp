#include "RowsPrinter.h"

#include "objects/BhavReader.h"
#include "testkit/ObjectWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::BhavInstruction;
using testkit::Bytes;

constexpr std::size_t HeaderRows = 6;

const RoutineLabels Routines = {
    {300, "Global idle"}, {4096, "Init"}, {8192, "Semi-global sit"}, {2, "not a routine"}};

FieldRows InstructionRows(const Bytes& body) {
    FieldRows rows = ReadBhav(body, Routines);
    rows.erase(rows.begin(), rows.begin() + HeaderRows);
    return rows;
}

TEST(BhavReader, TheHeaderShowsBothReadingsOfTheLocalCount) {
    const testkit::BhavHeader header{
        .Signature = 0x8003, .Type = 1, .Arguments = 4, .Locals = 2, .Flags = 1, .Version = 9};
    const FieldRows rows = ReadBhav(testkit::BhavBody({}, header), Routines);
    const FieldRows expected = {
        {"signature", "0x8003"},
        {"instructions", "0"},
        {.Field = "header bytes 4-11",
         .Value = "8 bytes [01 04 02 01 09 00 00 00]",
         .Unverified = true},
        {.Field = "arguments (byte 5)",
         .Value = "4 [04]",
         .Meaning = "both readings agree",
         .Unverified = true},
        {.Field = "locals, 8-bit reading (byte 6)", .Value = "2 [02]", .Unverified = true},
        {.Field = "locals, 16-bit reading (bytes 6-7)", .Value = "258 [02 01]", .Unverified = true},
    };
    EXPECT_EQ(rows, expected);
}

// The call names: primitives below 256, then global, private and semi-global routines, with
// the label and a link where the file holds the routine.
TEST(BhavReader, OpcodesNamePrimitivesAndCalledRoutines) {
    const Bytes body = testkit::BhavBody({{.Opcode = 2},
                                          {.Opcode = 255},
                                          {.Opcode = 256},
                                          {.Opcode = 300},
                                          {.Opcode = 4095},
                                          {.Opcode = 4096},
                                          {.Opcode = 8191},
                                          {.Opcode = 8192},
                                          {.Opcode = 0xFFFF}});
    const std::vector<std::pair<std::string, std::optional<std::int32_t>>> expected = {
        {"primitive 2", std::nullopt},       {"primitive 255", std::nullopt},
        {"call: global", std::nullopt},      {"call: global 'Global idle'", 300},
        {"call: global", std::nullopt},      {"call: private 'Init'", 4096},
        {"call: private", std::nullopt},     {"call: semi-global 'Semi-global sit'", 8192},
        {"call: semi-global", std::nullopt},
    };
    const FieldRows rows = InstructionRows(body);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string meaning = rows[i].Meaning.substr(0, rows[i].Meaning.find(';'));
        EXPECT_EQ(meaning, expected[i].first) << "instruction " << i;
        if (expected[i].second) {
            EXPECT_EQ(rows[i].Link, (ChunkLink{"BHAV", *expected[i].second}));
        } else {
            EXPECT_FALSE(rows[i].Link) << "instruction " << i;
        }
    }
}

TEST(BhavReader, TargetsAreErrorTrueFalseOrAnInstruction) {
    const Bytes body = testkit::BhavBody({
        {.Opcode = 2, .True = 1, .False = 253, .Operands = {1, 2, 3, 4, 5, 6, 7, 0xFF}},
        {.Opcode = 2, .True = 254, .False = 255},
        {.Opcode = 2, .True = 2, .False = 3},
    });
    const FieldRows expected = {
        {"instruction 0", "0x0002",
         "primitive 2; true: 1; false: error; operands: 01 02 03 04 05 06 07 FF"},
        {"instruction 1", "0x0002",
         "primitive 2; true: true; false: false; operands: 00 00 00 00 00 00 00 00"},
        {"instruction 2", "0x0002",
         "primitive 2; true: 2; false: 3 (no such instruction); operands: 00 00 00 00 00 00 00 "
         "00"},
    };
    EXPECT_EQ(InstructionRows(body), expected);
}

TEST(BhavReader, AnUnknownSignatureShowsTheHeaderAndLeavesTheInstructionsRaw) {
    const Bytes body = testkit::BhavBody({{.Opcode = 2}}, {.Signature = 0x7FFF});
    const FieldRows rows = ReadBhav(body, Routines);
    ASSERT_EQ(rows.size(), HeaderRows + 1);
    EXPECT_EQ(rows[0], (FieldRow{"signature", "0x7FFF", "not a known signature"}));
    EXPECT_EQ(rows.back().Field, "unread bytes");
    EXPECT_EQ(rows.back().Meaning, "12 bytes from byte 12");
}

} // namespace
