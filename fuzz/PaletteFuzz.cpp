// The palette preview's reader on any PALT body.

#include "FuzzInput.h"

#include "sprites/Palette.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CIFFType chunk = fuzz::RecordOf("PALT", std::span<const std::uint8_t>(data, size));
    const PaletteTable colours = ReadPaletteTable(chunk);
    // Colour i needs the three bytes at 16 + 3i; an entry the body does not hold is black.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::size_t end = 16 + 3 * (i + 1);
        if (end <= size) {
            if (colours[i] != RGB(data[end - 3], data[end - 2], data[end - 1])) {
                fuzz::Fail("colour differs from its bytes");
            }
        } else if (colours[i] != clBlack) {
            fuzz::Fail("colour without bytes is not black");
        }
    }
    return 0;
}
