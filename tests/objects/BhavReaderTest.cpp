/*
 * Builds routine bodies in memory and checks the rows ReadBhav makes of them: first the header,
 * whose layout depends on the signature, then one row per instruction with the meaning of its
 * opcode, its two targets and its operands. Called routines get their names from the shared
 * Routines labels. The last tests give an unknown signature and an overlarge count, where the
 * reader must still return what it could read.
 */
#include "RowsPrinter.h"

#include "objects/BhavReader.h"
#include "testkit/ObjectWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::BhavInstruction;
using testkit::Bytes;

// The 0x8002 header takes seven rows, as its case below lists. A 0x8000 header has three, so
// InstructionRows would cut into its instructions.
constexpr std::size_t HeaderRows = 7;

// There is a label in the global, private and semi-global ranges. Label 2 lies below 256, where
// opcodes are primitives, so it must not show up as a call name.
const RoutineLabels Routines = {
    {300, "Global idle"}, {4096, "Init"}, {8192, "Semi-global sit"}, {2, "not a routine"}};

FieldRows InstructionRows(const Bytes& body) {
    FieldRows rows = ReadBhav(body, Routines);
    rows.erase(rows.begin(), rows.begin() + HeaderRows);
    return rows;
}

FieldRow Marked(std::string field, std::string value) {
    return {.Field = std::move(field), .Value = std::move(value), .Unverified = true};
}

TEST(BhavReader, EachSignatureHasItsHeader) {
    // Locals is 258, or 0x0102, to tell the field widths apart: the 0x8002 header returns it
    // whole, while 0x8003 has one byte for it and returns 2.
    const testkit::BhavHeader header{.Type = 1, .Arguments = 4, .Locals = 258, .Version = 9};
    const BhavInstruction sleep{.Opcode = 0x0100};
    const struct {
        std::uint16_t signature;
        FieldRows expected;
    } cases[] = {
        {0x8002,
         {{"signature", "0x8002"},
          {"instructions", "1"},
          {"type", "1"},
          {"arguments", "4"},
          {"locals", "258"},
          {"version", "9"},
          {"unused", "00 00"}}},
        {0x8000,
         {{"signature", "0x8000"},
          {"instructions", "1"},
          {"header bytes 4-11", "00 00 00 00 00 00 00 00", "of unknown use"}}},
        {0x8003,
         {{"signature", "0x8003"},
          Marked("type", "1 [01]"),
          Marked("arguments", "4 [04]"),
          Marked("locals", "2 [02]"),
          {"unused", "00 00"},
          Marked("version", "9 [09 00]"),
          Marked("instructions", "1 [01 00 00 00]")}},
    };
    for (const auto& c : cases) {
        testkit::BhavHeader signed_ = header;
        signed_.Signature = c.signature;
        FieldRows rows = ReadBhav(testkit::BhavBody({sleep}, signed_), Routines);
        // The one row beyond the header is the instruction. It is checked and removed so that the
        // rest can be compared with the expected header in one step.
        ASSERT_EQ(rows.size(), c.expected.size() + 1) << c.signature;
        EXPECT_EQ(rows.back().Field, "instruction 0") << c.signature;
        rows.pop_back();
        EXPECT_EQ(rows, c.expected) << c.signature;
    }
}

// The call names: primitives below 256, then global, private and semi-global routines, with
// the label and a link where the file holds the routine.
TEST(BhavReader, OpcodesNamePrimitivesAndCalledRoutines) {
    // The opcodes sit on both sides of each border: 255 and 256, 4095 and 4096, 8191 and 8192.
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
        {"primitive 2 'expression'", std::nullopt},
        {"primitive 255", std::nullopt},
        {"call: global", std::nullopt},
        {"call: global 'Global idle'", 300},
        {"call: global", std::nullopt},
        {"call: private 'Init'", 4096},
        {"call: private", std::nullopt},
        {"call: semi-global 'Semi-global sit'", 8192},
        {"call: semi-global", std::nullopt},
    };
    const FieldRows rows = InstructionRows(body);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Targets and operands follow the first semicolon and have their own test, so just the
        // call name is kept.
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
    // Targets 253, 254 and 255 mean error, true and false; the other values here are instruction
    // numbers. With three instructions, 2 is still valid and 3 is marked as missing.
    const Bytes body = testkit::BhavBody({
        {.Opcode = 2, .True = 1, .False = 253, .Operands = {1, 2, 3, 4, 5, 6, 7, 0xFF}},
        {.Opcode = 2, .True = 254, .False = 255},
        {.Opcode = 2, .True = 2, .False = 3},
    });
    const FieldRows expected = {
        {"instruction 0", "0x0002",
         "primitive 2 'expression'; true: 1; false: error; operands: 01 02 03 04 05 06 07 FF",
         true},
        {"instruction 1", "0x0002",
         "primitive 2 'expression'; true: true; false: false; operands: 00 00 00 00 00 00 00 00",
         true},
        {"instruction 2", "0x0002",
         "primitive 2 'expression'; true: 2; false: 3 (no such instruction); operands: 00 00 00 "
         "00 00 00 00 00",
         true},
    };
    EXPECT_EQ(InstructionRows(body), expected);
}

TEST(BhavReader, AnUnknownSignatureLeavesTheRestRaw) {
    const Bytes body = testkit::BhavBody({{.Opcode = 2}}, {.Signature = 0x7FFF});
    const FieldRows rows = ReadBhav(body, Routines);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0], (FieldRow{"signature", "0x7FFF", "not a known signature"}));
    // An instruction takes 2 + 1 + 1 + 8 = 12 bytes after a 12-byte header, so 24 bytes less the
    // signature leave 22.
    EXPECT_EQ(rows.back().Meaning, "22 bytes from byte 2");
}

TEST(BhavReader, ACountBeyondTheBodyEndsWithTheInstructionsPresent) {
    // The count claims 4294967295 instructions, so reading must stop at the end of the body: 13
    // header bytes and one 12-byte instruction make 25.
    const Bytes body = testkit::BhavBody({{.Opcode = 2}}, {.Signature = 0x8003}, 0xFFFFFFFFU);
    const FieldRows rows = ReadBhav(body, Routines);
    EXPECT_EQ(rows[rows.size() - 2].Field, "instruction 0");
    EXPECT_EQ(rows.back(),
              (FieldRow{"cut short", "the body ends at byte 25", "before instruction 1"}));
}

} // namespace
