/*
 * Checks that ChunkFileName joins a label, type and ID into one name that file systems accept. A
 * table of cases feeds a single loop, so a new rule needs just one more row.
 */
#include "export/FileNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct NameCase {
    const char* name;
    std::string label;
    std::string type;
    std::int32_t id;
    const char* extension;
    const char* expected;
};

TEST(ChunkFileName, IsLabelTypeAndIdMadeSafe) {
    // Some rows show how rules combine. In "../../etc/passwd" the slashes turn into underscores
    // and the leading dots go, leaving "_.._etc_passwd". The control character row passes a length
    // of 8 because its text holds a NUL, which would otherwise end the string early. "Com3 .x"
    // gets an underscore since case and the space before the dot don't stop it matching a device
    // name.
    const std::vector<NameCase> cases = {
        {"plain", "Main", "SPR2", 128, ".bmp", "Main SPR2 128.bmp"},
        {"no label", "", "BMP_", 1, ".bin", "BMP_ 1.bin"},
        {"a label of spaces", "   ", "PALT", 2, ".bin", "PALT 2.bin"},
        {"a label of dots", "..", "PALT", 2, ".bin", "PALT 2.bin"},
        {"no extension", "x", "STR#", 300, "", "x STR# 300"},
        {"a negative ID", "x", "SPR#", -1, ".bmp", "x SPR# -1.bmp"},
        {"a path", "../../etc/passwd", "STR#", 5, ".bin", "_.._etc_passwd STR# 5.bin"},
        {"forbidden characters", "a\\b:c*d?e\"f<g>h|i", "DGRP", 7, ".bmp",
         "a_b_c_d_e_f_g_h_i DGRP 7.bmp"},
        {"control characters", std::string("t\tn\nz\0d\x7F", 8), "DGRP", 7, ".bmp",
         "t_n_z_d_ DGRP 7.bmp"},
        {"a hidden name", ".hidden", "SPR2", 1, ".bmp", "hidden SPR2 1.bmp"},
        {"trailing dots and spaces", " name. . ", "SPR2", 1, ".bmp", "name SPR2 1.bmp"},
        {"a reserved device name", "nul.txt", "SPR2", 1, ".bmp", "_nul.txt SPR2 1.bmp"},
        {"a reserved name with spaces", "Com3 .x", "SPR2", 1, ".bmp", "_Com3 .x SPR2 1.bmp"},
        {"a name that only starts like one", "console.x", "SPR2", 1, ".bmp",
         "console.x SPR2 1.bmp"},
        {"Windows-1252 letters", "Caf\xE9 \x80", "SPR2", 1, ".bmp",
         "Caf\xC3\xA9 \xE2\x82\xAC SPR2 1.bmp"},
        {"undefined code page bytes", "a\x81\x9D", "SPR2", 1, ".bmp", "a__ SPR2 1.bmp"},
        {"a type with a separator", "x", "A/B_", 1, ".bin", "x A_B_ 1.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChunkFileName(c.label, c.type, c.id, c.extension), c.expected);
    }
}

} // namespace
