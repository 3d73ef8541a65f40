#include "AllocationTracker.h"

#include "iff/Limits.h"
#include "imageio/BitmapAdaptor.h"
#include "imageio/BmpFile.h"
#include "testkit/BmpWriter.h"
#include "testkit/SpriteWriter.h"

#include <gtest/gtest.h>

namespace {

using testkit::Bytes;

// A BMP file of a few hundred bytes whose headers claim width x height pixels at 8 bits.
Bytes Claiming(std::uint32_t width, std::uint32_t height) {
    Bytes file = testkit::BmpBody(testkit::BmpPattern(4, 4, 8));
    testkit::PutU32LE(file, 18, width);
    testkit::PutU32LE(file, 22, height);
    return file;
}

// Qt keeps its pixels in malloc'd buffers, so only the sanitizer's hooks see them.
#define NEED_MALLOC_COUNTS()                                                                       \
    if (!bounds::CountsMalloc()) {                                                                 \
        GTEST_SKIP() << "measured in the sanitizer build, where malloc is counted";                \
    }

TEST(BmpBoundsTest, A65535By65535BitmapIsRefusedBeforeAllocating) {
    NEED_MALLOC_COUNTS();
    const Bytes file = Claiming(65535, 65535);
    const bounds::PeakScope scope;
    EXPECT_THROW(BmpFile::Load(file), OutOfMemoryError);
    EXPECT_LT(scope.Peak(), 64 * bounds::KiB);
}

// A size just within the limit, with almost none of its pixels present, loads as the preview
// loads it: the codec's image, its 32-bit copy and our bitmap, each within the bitmap limit.
TEST(BmpBoundsTest, ABitmapAtTheLimitTakesNoMoreThanThreeImagesOfIt) {
    NEED_MALLOC_COUNTS();
    const Bytes file = Claiming(8192, static_cast<std::uint32_t>(MaxBitmapPixels / 8192));
    const bounds::PeakScope scope;
    const TBitmap picture = FromQImage(BmpFile::Load(file));
    EXPECT_EQ(picture.Width(), 8192);
    const std::int64_t image = MaxBitmapPixels * static_cast<std::int64_t>(sizeof(TColor));
    EXPECT_GE(scope.Peak(), image);
    EXPECT_LT(scope.Peak(), 3 * image + bounds::MiB);
}

} // namespace
