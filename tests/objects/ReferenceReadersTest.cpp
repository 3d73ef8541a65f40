/*
 * Runs a table of small bodies through the two readers that extract a single name, one for sounds
 * and one for the semi-global file. Every case pairs a reader and a body with the complete rows
 * expected, so an extra row fails as well as a wrong one. The sound name ends at a zero byte or at
 * the end of the body; the other name comes in three stored forms that the reader has to tell
 * apart.
 */
#include "RowsPrinter.h"

#include "objects/ReferenceReaders.h"
#include "testkit/ObjectWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;
using testkit::GlobForm;

struct NameCase {
    const char* Name;
    // Both readers share this signature, which lets one test body serve all the cases.
    FieldRows (*Read)(std::span<const std::uint8_t>);
    Bytes Body;
    FieldRows Expected;
};

// Lets gtest print a parameter by its short name instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const NameCase& c) {
    return out << c.Name;
}

std::vector<NameCase> Cases() {
    using testkit::GlobBody;
    const std::string file = "semi-global file";
    return {
        {"FwavTerminated",
         ReadFwav,
         testkit::FwavBody("door_open"),
         {{"sound", "door_open", "ended by a zero byte"}}},
        {"FwavUnterminated", ReadFwav, {'h', 'u', 'm'}, {{"sound", "hum", "no zero byte ends it"}}},
        {"FwavTrailingBytes",
         ReadFwav,
         {'a', 0, 0x41, 0x42},
         {{"sound", "a", "ended by a zero byte"},
          {"unread bytes", "41 42", "2 bytes from byte 2"}}},
        {"FwavEmptyBody", ReadFwav, {}, {{"cut short", "the body ends at byte 0", "before sound"}}},
        {"GlobBare",
         ReadGlob,
         GlobBody("ChairGlobals", GlobForm::Bare),
         {{file, "ChairGlobals", "stored bare"}}},
        {"GlobZeroTerminated",
         ReadGlob,
         GlobBody("ChairGlobals", GlobForm::ZeroTerminated),
         {{file, "ChairGlobals", "ended by a zero byte"}}},
        {"GlobCountByte",
         ReadGlob,
         GlobBody("ChairGlobals", GlobForm::CountByte),
         {{file, "ChairGlobals", "after a count byte of 12"}}},
        // 47 is the last count byte; 48 is the digit '0', the first byte of a bare name.
        {"GlobCountByte47",
         ReadGlob,
         [] {
             // Starts with 48 bytes of 'x' and overwrites the first with the count, which leaves
             // exactly the 47 characters announced.
             Bytes body(48, 'x');
             body[0] = 47;
             return body;
         }(),
         {{file, std::string(47, 'x'), "after a count byte of 47"}}},
        {"GlobDigitStartsABareName", ReadGlob, {'0', 'a'}, {{file, "0a", "stored bare"}}},
        {"GlobCountBeyondTheBody",
         ReadGlob,
         {5, 'a', 'b'},
         {{"cut short", "the body ends at byte 3", "before semi-global file"}}},
        {"GlobEmptyBody",
         ReadGlob,
         {},
         {{"cut short", "the body ends at byte 0", "before semi-global file"}}},
    };
}

class NameReaders : public testing::TestWithParam<NameCase> {};

TEST_P(NameReaders, ShowTheNameAndHowItIsStored) {
    EXPECT_EQ(GetParam().Read(GetParam().Body), GetParam().Expected);
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Bodies, NameReaders, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
