// What every field view promises, over a good body of each kind: a cut body shows the rows of
// the fields it holds whole and then says where it ends; a count beyond the body reads what
// is there; no body makes more rows than the limit.

#include "RowsPrinter.h"

#include "iff/Limits.h"
#include "objects/BconReader.h"
#include "objects/BhavReader.h"
#include "objects/HouseReaders.h"
#include "objects/LabelReaders.h"
#include "objects/NameMapReaders.h"
#include "objects/ObjdReader.h"
#include "objects/ObjfReader.h"
#include "objects/ResourceMapReader.h"
#include "objects/SlotReader.h"
#include "objects/TtabReader.h"
#include "testkit/HouseWriter.h"
#include "testkit/ObjectWriter.h"
#include "testkit/SpriteWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testkit::Bytes;
using Reader = std::function<FieldRows(std::span<const std::uint8_t>)>;

// The ids 4096 and 300 recur as actions, guards and opcodes in the bodies below, so the readers
// find labels for some routines and none for others, such as opcode 2.
const RoutineLabels Routines = {{4096, "Init"}, {300, "Idle"}};
const std::vector<std::string> Names = {"first", "second"};

// This adapter and the ones after it fix the second argument of a reader, so that each fits the
// one-argument Reader signature the parameterised tests call.
FieldRows Objf(std::span<const std::uint8_t> body) {
    return ReadObjf(body, Routines);
}
FieldRows Bcon(std::span<const std::uint8_t> body) {
    return ReadBcon(body, Names);
}
FieldRows Slot(std::span<const std::uint8_t> body) {
    return ReadSlot(body, Names);
}
FieldRows Ttab(std::span<const std::uint8_t> body) {
    return ReadTtab(body, Routines);
}
FieldRows Bhav(std::span<const std::uint8_t> body) {
    return ReadBhav(body, Routines);
}
// The chunk table is empty here: these tests look at how the body is read, not at how the map
// agrees with a file.
FieldRows Map(std::span<const std::uint8_t> body) {
    return ReadResourceMap(body, {});
}

// One body format under test. An empty CountBeyondBody means that the format has no count to
// raise, and the test of that promise is then skipped.
struct ReaderCase {
    const char* Name;
    Reader Read;
    Bytes Good;
    Bytes CountBeyondBody; // the good body with a count raised past the records present, if any
};

// gtest prints a parameter through this operator; without it a failure would show the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const ReaderCase& c) {
    return out << c.Name;
}

Bytes ThmbBody() {
    testkit::ByteWriter writer;
    writer.U32LE(37).U32LE(37).U32LE(1).U32LE(2).U32LE(3);
    return writer.Take();
}

// Takes the body by value, so the good body it is given stays as it was. In TPRP the count at byte
// 16 is that of the locals, which are stored last; raising the parameter count at byte 12 would
// make the reader take the local labels for parameters. In FCNS byte 12 holds the count of values.
Bytes WithU32(Bytes body, std::size_t offset, std::uint32_t value) {
    testkit::PutU32LE(body, offset, value);
    return body;
}

testkit::TtabInteraction Interaction() {
    return {.Action = 4096, .Guard = 300, .Flags = 5, .Motives = {{1, 2, 3}, {-4, -5, -6}}};
}

// The count goes to the last type only, so the STR# entries are still read whole before a raised
// count runs into the end. The names of three and four letters cover odd and even text lengths.
std::vector<testkit::MapType> MapTypes(std::optional<std::uint32_t> count = std::nullopt) {
    return {{"STR#", {{64, 300, 0x10, "odd"}, {140, 301, 0x10, "even"}}},
            {"BHAV", {{200, 4096, 0, ""}}, count}};
}

std::vector<ReaderCase> Cases() {
    using namespace testkit;
    const Bytes objf = ObjfBody({{0, 4096}, {300, 0}, {1, 2}});
    // Odd, even and empty texts are mixed on purpose, as a layout that pads its texts treats them
    // differently.
    const std::vector<TrcnEntry> constants = {
        {.Label = "one", .Comment = "odd"}, {.Default = -3, .Label = ""}, {.Label = "three"}};
    const Bytes tprp = TprpBody({"p0", "p1"}, {"l0"});
    const Bytes tprp4 = TprpBody({"p0", "p1"}, {"l0"}, 4);
    const std::vector<FcnsEntry> values = {{"speed", 1.5F, "how fast"}, {"", -2, ""}};
    const std::vector<NameMapEntry> walls = {{3, "brick"}, {9, "wood"}};
    const SlotRecord slot{.Type = 3, .X = 1.5F, .Y = -2, .Altitude = 0.25F, .Flags = 0x11};
    // Each raised count is the largest its field can hold: 255 for BCON, 0xFFFF for TTAB and BHAV,
    // 0xFFFFFFFF for the others. A reader that trusted it for a loop or an allocation would show
    // up here. Formats with several layouts appear once for each version tested.
    return {
        {"OBJf", Objf, objf, ObjfBody({{0, 4096}, {300, 0}, {1, 2}}, 0xFFFFFFFFU)},
        {"BCON", Bcon, BconBody({1, -2, 3}), BconBody({1, -2, 3}, 0, 255)},
        {"TRCN0", ReadTrcn, TrcnBody(0, constants), TrcnBody(0, constants, 0xFFFFFFFFU)},
        {"TRCN1", ReadTrcn, TrcnBody(1, constants), TrcnBody(1, constants, 0xFFFFFFFFU)},
        {"TRCN2", ReadTrcn, TrcnBody(2, constants), TrcnBody(2, constants, 0xFFFFFFFFU)},
        {"TPRP", ReadTprp, tprp, WithU32(tprp, 16, 0xFFFFFFFFU)},
        {"TPRP4", ReadTprp, tprp4, WithU32(tprp4, 16, 0xFFFFFFFFU)},
        {"FCNS1", ReadFcns, FcnsBody(1, values), WithU32(FcnsBody(1, values), 12, 0xFFFFFFFFU)},
        {"FCNS2", ReadFcns, FcnsBody(2, values), WithU32(FcnsBody(2, values), 12, 0xFFFFFFFFU)},
        {"HOUS", ReadHous, HousBody(2, 0x1234, "roof"), {}},
        {"SIMI", ReadSimi, SimiBody(0x40), {}},
        {"THMB", ReadThmb, ThmbBody(), {}},
        {"WALm", ReadWalm, NameMapBody("mLAW", walls), NameMapBody("mLAW", walls, 0xFFFFFFFFU)},
        {"SLOT4", Slot, SlotBody(4, {slot, slot}), SlotBody(4, {slot, slot}, 0xFFFFFFFFU)},
        {"SLOT10", Slot, SlotBody(10, {slot}), SlotBody(10, {slot}, 0xFFFFFFFFU)},
        {"TTAB5", Ttab, TtabBody(5, {Interaction(), {}}), TtabBody(5, {Interaction(), {}}, 0xFFFF)},
        {"TTAB8", Ttab, TtabBody(8, {Interaction()}), TtabBody(8, {Interaction()}, 0xFFFF)},
        {"BHAV", Bhav, BhavBody({{.Opcode = 2}, {.Opcode = 4096, .True = 0}}),
         BhavBody({{.Opcode = 2}, {.Opcode = 4096, .True = 0}}, {}, 0xFFFF)},
        {"rsmp0", Map, ResourceMap(MapTypes(), 0), ResourceMap(MapTypes(0xFFFFFFFFU), 0)},
        {"rsmp1", Map, ResourceMap(MapTypes(), 1), ResourceMap(MapTypes(0xFFFFFFFFU), 1)},
    };
}

bool HasRow(const FieldRows& rows, std::string_view field) {
    return std::any_of(rows.begin(), rows.end(),
                       [field](const FieldRow& row) { return row.Field == field; });
}

class FieldViews : public testing::TestWithParam<ReaderCase> {};

TEST_P(FieldViews, AGoodBodyIsReadToItsEnd) {
    const FieldRows rows = GetParam().Read(GetParam().Good);
    EXPECT_FALSE(HasRow(rows, CutShortField)) << testing::PrintToString(rows);
    EXPECT_FALSE(HasRow(rows, UnreadField)) << testing::PrintToString(rows);
}

// Tries each length from 0 to one byte short of the whole. The rows before the closing note must
// equal those of the full body, so a row may not depend on bytes that come after its own field.
TEST_P(FieldViews, ABodyCutAnywhereShowsTheWholeFieldsThenWhereItEnds) {
    const Bytes& good = GetParam().Good;
    const FieldRows full = GetParam().Read(good);
    for (std::size_t size = 0; size < good.size(); ++size) {
        const FieldRows rows = GetParam().Read(std::span(good).first(size));
        if (rows == full) {
            continue; // the cut took only padding
        }
        ASSERT_FALSE(rows.empty()) << "cut at " << size;
        ASSERT_EQ(rows.back().Field, CutShortField) << "cut at " << size;
        ASSERT_EQ(rows.back().Value, "the body ends at byte " + std::to_string(size));
        // The last row is the note, hence the minus one. This check must come before the loop,
        // which indexes full by the same positions. Equal sizes are allowed: then all the fields
        // were whole and only what follows them was cut.
        ASSERT_LE(rows.size() - 1, full.size()) << "cut at " << size;
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            ASSERT_EQ(rows[i], full[i]) << "cut at " << size << ", row " << i;
        }
    }
}

// The count row stays and only its value changes, so the sole extra row is the closing note. BCON
// with three values gives two leading rows and three values, 5 in all, and 6 once its count says
// 255.
TEST_P(FieldViews, ACountBeyondTheBodyReadsTheRecordsPresent) {
    const Bytes& body = GetParam().CountBeyondBody;
    if (body.empty()) {
        GTEST_SKIP() << "no count to raise";
    }
    const FieldRows rows = GetParam().Read(body);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().Field, CutShortField);
    EXPECT_EQ(rows.size(), GetParam().Read(GetParam().Good).size() + 1);
}

// ValuesIn copies the cases, so the temporary vector may go. The names become part of the test
// names, which gtest wants unique and made of letters, digits and underscores; this is why
// versions are told apart by a digit.
INSTANTIATE_TEST_SUITE_P(Readers, FieldViews, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each field takes two bytes, so the ten fields past the limit leave 20 bytes unread, starting at
// byte 2 * MaxFieldRows. The note about them is one row on top of the limit.
TEST(FieldViewLimit, ABodyOfMoreFieldsThanTheLimitStopsAddingRows) {
    const auto fields = static_cast<std::size_t>(MaxFieldRows) + 10;
    const FieldRows rows = ReadObjd(testkit::ObjdBody(fields), {});
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(MaxFieldRows) + 1);
    EXPECT_EQ(rows[rows.size() - 2].Field, "field " + std::to_string(MaxFieldRows - 1));
    EXPECT_EQ(rows.back().Field, UnreadField);
    EXPECT_EQ(rows.back().Meaning, "20 bytes from byte " + std::to_string(2 * MaxFieldRows) +
                                       ", after the last row shown");
}

// A body with one constant is 4 bytes long and gives three rows; the raw bytes make the fourth. Of
// the 40 extra bytes 32 are shown, followed by dots, while the meaning still gives the full
// number.
TEST(FieldViewUnread, BytesAfterTheLastFieldAreShownRawUpTo32) {
    Bytes body = testkit::BconBody({7});
    const Bytes extra(40, 0xEE);
    body.insert(body.end(), extra.begin(), extra.end());
    const FieldRows rows = ReadBcon(body, {});
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows.back().Field, UnreadField);
    std::string shown = "EE";
    for (int i = 1; i < 32; ++i) {
        shown += " EE";
    }
    EXPECT_EQ(rows.back().Value, shown + " ...");
    EXPECT_EQ(rows.back().Meaning, "40 bytes from byte 4");
}

} // namespace
