/*
 * Exercises BmpFile's reader and writer without the disk: sample images are built in memory,
 * loaded, written to a QBuffer and loaded again, and the final pixels are compared with the
 * pattern they came from. Written and AsSpan carry the bytes from the writer back to the reader,
 * and ExpectPixels judges the outcome. Refusals are checked too: empty input, a device that takes
 * no data, and damaged headers with their error texts.
 */
#include "imageio/BmpFile.h"
#include "graphics/Bitmap.h"
#include "imageio/BitmapAdaptor.h"
#include "testkit/BmpWriter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>

#include <span>

namespace {

using testkit::BmpBody;
using testkit::BmpImage;
using testkit::BmpPattern;
using testkit::Bytes;

// The span borrows the array's memory, so the QByteArray must stay alive and unchanged while the
// span is in use. The cast is needed because QByteArray holds char and the reader takes unsigned
// bytes.
std::span<const std::uint8_t> AsSpan(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

QByteArray Written(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(BmpFile::Write(image, buffer));
    return bytes;
}

// The sizes are asserted first so that the loops stay within the picture. A failed ASSERT leaves
// this helper but not the calling test.
void ExpectPixels(const TBitmap& picture, const BmpImage& image) {
    ASSERT_EQ(picture.Width(), image.Width);
    ASSERT_EQ(picture.Height(), image.Height);
    for (int y = 0; y < image.Height; ++y) {
        for (int x = 0; x < image.Width; ++x) {
            ASSERT_EQ(picture.Pixel(x, y), testkit::BmpPixelColour(image, x, y))
                << "pixel (" << x << ", " << y << ")";
        }
    }
}

TEST(BmpFileTest, NoBytesIsAnEmptyImage) {
    EXPECT_TRUE(BmpFile::Load({}).isNull());
}

// What Save Bitmap writes reads back as it was shown: an indexed file keeps its depth and
// colour table, anything else goes out at 24 bits without its alpha.
TEST(BmpFileTest, WrittenFilesReadBackTheSame) {
    for (const int bits : {1, 4, 8, 24}) {
        SCOPED_TRACE(bits);
        const BmpImage image = BmpPattern(9, 5, bits);
        const Bytes body = BmpBody(image);
        const QImage loaded = BmpFile::Load(body);
        const QByteArray file = Written(loaded);
        // Byte 28 is the low byte of the bit count: 14 bytes of file header, then offset 14 in the
        // info header.
        EXPECT_EQ(file.at(28), bits);
        const QImage again = BmpFile::Load(AsSpan(file));
        EXPECT_EQ(again.colorTable(), loaded.colorTable());
        ExpectPixels(FromQImage(again), image);
    }
    QImage withAlpha(3, 2, QImage::Format_ARGB32);
    // Alpha 0 over a visible colour shows that alpha is dropped, not blended: (10, 20, 30) must
    // survive.
    withAlpha.fill(qRgba(10, 20, 30, 0));
    const QByteArray file = Written(withAlpha);
    EXPECT_EQ(file.at(28), 24);
    const TBitmap picture = FromQImage(BmpFile::Load(AsSpan(file)));
    EXPECT_EQ(picture.Pixel(2, 1), RGB(10, 20, 30));
}

TEST(BmpFileTest, ADeviceThatTakesNothingFailsTheWrite) {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(BmpFile::Write(image, readOnly));
    EXPECT_TRUE(bytes.isEmpty());
}

// Every header rule on the reader itself: the file is refused with the text the user sees, and
// a size past the limit before anything is allocated.
TEST(BmpFileTest, BrokenHeadersAreRefusedWithTheirText) {
    for (const testkit::BrokenBmp& c : testkit::BrokenBmpFiles()) {
        SCOPED_TRACE(c.Name);
        try {
            (void)BmpFile::Load(c.Body);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.Error)) << error.what();
            const bool outOfMemory = dynamic_cast<const OutOfMemoryError*>(&error) != nullptr;
            EXPECT_EQ(outOfMemory, c.Error.starts_with("Out of memory"));
        }
    }
}

} // namespace
