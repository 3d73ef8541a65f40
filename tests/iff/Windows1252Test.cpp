/*
 * Checks the conversion of Windows-1252 bytes to UTF-8 and the text shown for a resource chunk.
 */
#include "iff/Windows1252.h"
#include "iff/ResourceText.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, KeepsEveryByteVisible) {
    EXPECT_EQ(Windows1252ToUtf8("abc"), "abc");
    // Byte 0x80 stands for U+20AC, which takes three bytes in UTF-8; 0x9F becomes U+0178 and takes
    // two.
    EXPECT_EQ(Windows1252ToUtf8("\x80"), "\xE2\x82\xAC"); // euro sign
    EXPECT_EQ(Windows1252ToUtf8("\xE9"), "\xC3\xA9");     // e acute
    EXPECT_EQ(Windows1252ToUtf8("\x81"), "\xC2\x81");     // undefined byte kept as C1
    EXPECT_EQ(Windows1252ToUtf8("\x9F"), "\xC5\xB8");     // Y diaeresis
}

TEST(ResourceText, EntryAndDetails) {
    CIFFType chunk;
    chunk.Type = "SPR2";
    chunk.ResourceId = 128;
    chunk.Label = "Main";
    chunk.TypeId = 3;
    // The numbers fit together: the data starts 76 bytes into the chunk, 64 + 76 = 140, and the
    // size is 76 + 24 = 100.
    chunk.Offset = 64;
    chunk.Size = 100;
    chunk.DataOffset = 140;
    chunk.DataSize = 24;
    EXPECT_EQ(ResourceListEntry(chunk), "#128: \"Main\" (SPR2)");
    const std::vector<std::string> expected = {
        "--Resource--", "Type: SPR2", "Type ID: 3",       "Resource ID: 128", "Label: Main",
        "Offset: 64",   "Size: 100",  "Data Offset: 140", "Data Size: 24"};
    EXPECT_EQ(ResourceDetailLines(chunk), expected);
}

} // namespace
