#include "RowsPrinter.h"

#include "objects/LabelReaders.h"
#include "testkit/ObjectWriter.h"
#include "testkit/SpriteWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;

FieldRow Label(std::string field, const std::string& label, const std::string& stored, int offset) {
    return {.Field = std::move(field),
            .Value = label + " [" + stored + "]",
            .Meaning = "at byte " + std::to_string(offset),
            .Unverified = true};
}

TEST(TrcnReader, LabelsFollowTheHeaderAndPaddingBetweenThemIsSkipped) {
    const FieldRows rows = ReadTrcn(testkit::TrcnBody({"one", "", "Caf\xE9"}, 2));
    const FieldRows expected = {
        {"header field 0", "0"},
        {"version", "2"},
        {"tag", "NCRT"},
        {"labels", "3"},
        Label("label 0", "one", "6F 6E 65", 16),
        Label("label 1", "", "", 22),
        Label("label 2", "Caf\xE9", "43 61 66 E9", 25),
    };
    EXPECT_EQ(rows, expected);
}

TEST(TrcnReader, TheLabelListIsTheLabelsInOrder) {
    const Bytes body = testkit::TrcnBody({"speed", "", "offset"}, 1);
    EXPECT_EQ(ReadTrcnLabels(body), (std::vector<std::string>{"speed", "", "offset"}));
    EXPECT_TRUE(ReadTrcnLabels(Bytes{0, 0, 0}).empty());
}

TEST(TrcnReader, ALabelWithoutItsZeroByteIsNotShownInPart) {
    Bytes body = testkit::TrcnBody({"one", "two"});
    body.pop_back(); // the zero byte of "two"
    const FieldRows rows = ReadTrcn(body);
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(rows[4], Label("label 0", "one", "6F 6E 65", 16));
    EXPECT_EQ(rows[5], (FieldRow{"cut short", "the body ends at byte 23", "before label 1"}));
    EXPECT_EQ(ReadTrcnLabels(body), std::vector<std::string>{"one"});
}

TEST(TprpReader, ParameterLabelsComeBeforeLocalLabels) {
    const FieldRows rows = ReadTprp(testkit::TprpBody({"object", "count"}, {"temp"}));
    const FieldRows expected = {
        {"header field 0", "0"},
        {"version", "5"},
        {"tag", "PRPT"},
        {"parameters", "2"},
        {"locals", "1"},
        Label("parameter 0", "object", "6F 62 6A 65 63 74", 20),
        Label("parameter 1", "count", "63 6F 75 6E 74", 27),
        Label("local 0", "temp", "74 65 6D 70", 33),
    };
    EXPECT_EQ(rows, expected);
}

TEST(TprpReader, LocalsAnnouncedBeyondTheBodyCutTheView) {
    Bytes body = testkit::TprpBody({"a"}, {});
    testkit::PutU32LE(body, 16, 2);
    const FieldRows rows = ReadTprp(body);
    ASSERT_EQ(rows.size(), 7U);
    EXPECT_EQ(rows[4], (FieldRow{"locals", "2"}));
    EXPECT_EQ(rows[6], (FieldRow{"cut short", "the body ends at byte 22", "before local 0"}));
}

} // namespace
