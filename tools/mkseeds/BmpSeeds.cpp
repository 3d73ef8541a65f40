/*
 * Makes small bitmaps at five colour depths, then variants of header, row order and compression,
 * and one cut file.
 */
#include "Seeds.h"

#include "testkit/BmpWriter.h"

using testkit::BmpBody;
using testkit::BmpPattern;

namespace {

// The change must come before BmpBody, which turns the image into bytes. As a plain function
// pointer it takes lambdas without captures only.
testkit::Bytes Variant(int bits, void (*change)(testkit::BmpImage&)) {
    testkit::BmpImage image = BmpPattern(7, 5, bits);
    change(image);
    return BmpBody(image);
}

} // namespace

SeedSet BmpSeeds() {
    SeedSet seeds;
    // Seven pixels make BMP row padding matter: 21 bytes become 24 at 24 bits.
    for (const int bits : {1, 4, 8, 24, 32}) {
        seeds.emplace_back("plain-" + std::to_string(bits), BmpBody(BmpPattern(7, 5, bits)));
    }
    seeds.emplace_back("os2-4", Variant(4, [](testkit::BmpImage& image) {
                           image.Header = testkit::BmpHeader::Os2;
                       }));
    seeds.emplace_back("top-down-24",
                       Variant(24, [](testkit::BmpImage& image) { image.TopDown = true; }));
    seeds.emplace_back("rle8", Variant(8, [](testkit::BmpImage& image) { image.Rle8 = true; }));
    testkit::Bytes cut = BmpBody(BmpPattern(7, 5, 8));
    cut.resize(cut.size() / 2); // pixel data cut short
    seeds.emplace_back("short-pixels-8", cut);
    return seeds;
}
