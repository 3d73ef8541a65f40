/*
 * Checks the readers of three kinds of label chunk: TRCN for constants, TPRP for parameters and
 * locals, FCNS for named values. The same entries are written in several layout versions and must
 * come back as the same rows, apart from the version and the fields an older layout lacks.
 * ReadTrcnLabels reduces a TRCN body to the list of labels that other views use. Damaged bodies
 * must end in a row that says where the data stopped and which field was next.
 */
#include "RowsPrinter.h"

#include "objects/LabelReaders.h"
#include "testkit/ObjectWriter.h"
#include "testkit/SpriteWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;
using testkit::TrcnEntry;

// The second entry sets few fields, so the comment, range flag, minimum and maximum expected for
// it (empty, 0, 0 and 100) are the defaults of TrcnEntry. Its label has a byte above 0x7F, which
// must come back unchanged.
const std::vector<TrcnEntry> Constants = {
    {.Used = 1,
     .Default = 30,
     .Label = "Sit minutes",
     .Comment = "how long",
     .RangeEnabled = 1,
     .Minimum = -5,
     .Maximum = 90},
    {.Used = 0, .Default = -2, .Label = "Caf\xE9"},
};

// Four leading rows and seven for each constant make 18. Version 0 has no range and so four rows
// for each, 12 in all, which puts constant 1 at row 4 + 4 = 8 and its label at row 10.
TEST(TrcnReader, EachVersionStoresItsEntries) {
    const FieldRows expected2 = {
        {"header field 0", "0"},
        {"version", "2"},
        {"tag", "NCRT"},
        {"constants", "2"},
        {"constant 0: used", "1"},
        {"constant 0: default value", "30"},
        {"constant 0: label", "Sit minutes"},
        {"constant 0: comment", "how long"},
        {"constant 0: range enabled", "1"},
        {"constant 0: minimum", "-5"},
        {"constant 0: maximum", "90"},
        {"constant 1: used", "0"},
        {"constant 1: default value", "-2"},
        {"constant 1: label", "Caf\xE9"},
        {"constant 1: comment", ""},
        {"constant 1: range enabled", "0"},
        {"constant 1: minimum", "0"},
        {"constant 1: maximum", "100"},
    };
    EXPECT_EQ(ReadTrcn(testkit::TrcnBody(2, Constants)), expected2);
    // Version 1: the same fields, the texts zero-ended and padded; version 0 without the range.
    FieldRows expected1 = expected2;
    expected1[1].Value = "1";
    EXPECT_EQ(ReadTrcn(testkit::TrcnBody(1, Constants)), expected1);
    const FieldRows zero = ReadTrcn(testkit::TrcnBody(0, Constants));
    ASSERT_EQ(zero.size(), 12U);
    EXPECT_EQ(zero[8], (FieldRow{"constant 1: used", "0"}));
    EXPECT_EQ(zero[10], (FieldRow{"constant 1: label", "Caf\xE9"}));
}

TEST(TrcnReader, TheLabelListIsTheLabelsInOrder) {
    EXPECT_EQ(ReadTrcnLabels(testkit::TrcnBody(1, Constants)),
              (std::vector<std::string>{"Sit minutes", "Caf\xE9"}));
    // An empty label keeps its place, since labels are matched to constants by position; dropping
    // it would move offset to the second constant.
    EXPECT_EQ(ReadTrcnLabels(testkit::TrcnBody({"speed", "", "offset"})),
              (std::vector<std::string>{"speed", "", "offset"}));
    EXPECT_TRUE(ReadTrcnLabels(Bytes{0, 0, 0}).empty());
}

TEST(TrcnReader, ACountedTextLongerThanTheBodyCutsTheView) {
    Bytes body = testkit::TrcnBody({"one"});
    // The header and count take 16 bytes, the used flag and the default value four each, so the
    // label's length is at byte 24.
    body[24] = 0xB2; // the length of "one" becomes 0x31B2 with the next byte
    body[25] = 0x31;
    const FieldRows rows = ReadTrcn(body);
    EXPECT_EQ(rows.back(),
              (FieldRow{"cut short", "the body ends at byte 34", "before constant 0: label"}));
    // A damaged body gives no labels at all, not the ones read up to the damage.
    EXPECT_TRUE(ReadTrcnLabels(body).empty());
}

// Both counts are stored before the first label, so the label rows start at row 5 whatever the
// number of parameters.
TEST(TprpReader, ParameterLabelsComeBeforeLocalLabelsInEitherForm) {
    for (const std::uint32_t version : {4U, 5U}) {
        const FieldRows rows = ReadTprp(testkit::TprpBody({"object", "count"}, {"temp"}, version));
        const FieldRows expected = {
            {"header field 0", "0"},  {"version", std::to_string(version)},
            {"tag", "PRPT"},          {"parameters", "2"},
            {"locals", "1"},          {"parameter 0", "object"},
            {"parameter 1", "count"}, {"local 0", "temp"},
        };
        EXPECT_EQ(rows, expected) << version;
    }
}

// Byte 8 is the start of the tag and byte 16 the count of locals, raised here from 0 to 2 with no
// label behind it. The parameter label is still read, so the view has five leading rows, one label
// and the note.
TEST(TprpReader, AStoredTagOfZerosIsNamedAndLocalsBeyondTheBodyCutTheView) {
    Bytes body = testkit::TprpBody({"a"}, {});
    std::fill(body.begin() + 8, body.begin() + 12, 0);
    testkit::PutU32LE(body, 16, 2);
    const FieldRows rows = ReadTprp(body);
    ASSERT_EQ(rows.size(), 7U);
    // The value is four zero characters, which a plain literal could not give: it would end at the
    // first zero.
    EXPECT_EQ(rows[2], (FieldRow{"tag", std::string(4, '\0'), "none stored"}));
    EXPECT_EQ(rows[4], (FieldRow{"locals", "2"}));
    EXPECT_EQ(rows[6], (FieldRow{"cut short", "the body ends at byte 22", "before local 0"}));
}

// Each value takes three rows after the four leading ones, so the number of the second is row 4 +
// 3 + 1 = 8. Both numbers are exact as floats, so their text does not depend on rounding.
TEST(FcnsReader, NamedValuesWithTheirDescriptions) {
    for (const std::uint32_t version : {1U, 2U}) {
        const FieldRows rows =
            ReadFcns(testkit::FcnsBody(version, {{"speed", 1.5F, "how fast"}, {"odd", -2, ""}}));
        ASSERT_EQ(rows.size(), 10U) << version;
        EXPECT_EQ(rows[3], (FieldRow{"values", "2"}));
        EXPECT_EQ(rows[4], (FieldRow{"value 0: name", "speed"}));
        EXPECT_EQ(rows[5], (FieldRow{"value 0: value", "1.5"}));
        EXPECT_EQ(rows[6], (FieldRow{"value 0: description", "how fast"}));
        EXPECT_EQ(rows[8], (FieldRow{"value 1: value", "-2"}));
    }
}

} // namespace
