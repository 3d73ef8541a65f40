/*
 * Tests the preview of BMP_ and FBMP chunks by building bitmaps from known images, selecting them
 * in the window and comparing the shown picture pixel by pixel with the source. It covers the
 * storage variants, transparency, empty and cut bodies, and files the reader rejects. Several
 * tests select other chunks first, so that leftovers of an earlier preview would show. Row 0 of
 * the resource list is not a chunk, hence the first chunk is Select(1).
 */
#include "FormFixture.h"

#include "graphics/Color.h"
#include "platform/PictureBox.h"
#include "platform/StringGrid.h"
#include "testkit/BmpWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TableWriter.h"

#include <QPushButton>

namespace {

using testkit::BmpBody;
using testkit::BmpHeader;
using testkit::BmpImage;
using testkit::BmpPattern;
using testkit::Bytes;
using testkit::IffWriter;

QStringList InfoLines(int width, int height) {
    // These lines follow the nine that the memo holds for the chunk itself, so the tests compare
    // them with Memo().mid(9).
    return {"-------------------", "BMP Info:", QStringLiteral("Width: %1").arg(width),
            QStringLiteral("Height: %1").arg(height)};
}

class BitmapPreviewTest : public FormFixture {
protected:
    const TBitmap& Picture() const { return form->PreviewImage->Picture(); }
    // Asks whether the control would be visible if the form were, so it gives an answer even
    // though these tests do not show the form.
    bool Visible(QWidget* control) const { return control->isVisibleTo(form.get()); }
    void ExpectPicture(const BmpImage& image) const {
        ASSERT_EQ(Picture().Width(), image.Width);
        ASSERT_EQ(Picture().Height(), image.Height);
        int wrong = 0;
        for (int y = 0; y < image.Height; ++y) {
            for (int x = 0; x < image.Width; ++x) {
                // The counter goes up only for wrong pixels, because && stops at a matching one.
                // At most five are reported, so a picture that is wrong throughout does not flood
                // the log.
                if (Picture().Pixel(x, y) != testkit::BmpPixelColour(image, x, y) && wrong++ < 5) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex
                                  << Picture().Pixel(x, y);
                }
            }
        }
    }
};

struct KindCase {
    const char* name;
    BmpImage image;
};

// Changes its own copy of the image, so a variant can be written inside the list in Kinds. The
// lambdas must capture nothing to convert to this plain function pointer.
BmpImage With(BmpImage image, void (*change)(BmpImage&)) {
    change(image);
    return image;
}

std::vector<KindCase> Kinds() {
    // For example, 13 pixels of 8 bits take 13 bytes, stored as 16, and 5 pixels of 24 bits take
    // 15, also stored as 16. A reader that ignored the padding would shift every row after the
    // first one read.
    return {
        // Odd widths, so every row needs its padding to a 32-bit boundary.
        {"1 bit", BmpPattern(9, 5, 1)},
        {"4 bits", BmpPattern(7, 3, 4)},
        {"8 bits", BmpPattern(13, 6, 8)},
        {"24 bits", BmpPattern(5, 4, 24)},
        {"32 bits", BmpPattern(6, 3, 32)},
        {"RLE8", With(BmpPattern(10, 4, 8), [](BmpImage& i) { i.Rle8 = true; })},
        {"RLE8 long runs", With(BmpPattern(300, 2, 8),
                                [](BmpImage& i) {
                                    // A run's length is one byte, at most 255, so a row of 300
                                    // equal pixels needs more than one run. The 600 values are the
                                    // two rows of 300.
                                    i.Rle8 = true;
                                    i.Pixels.assign(600, 3);
                                })},
        {"OS/2 8 bits", With(BmpPattern(6, 5, 8), [](BmpImage& i) { i.Header = BmpHeader::Os2; })},
        {"OS/2 1 bit", With(BmpPattern(11, 2, 1), [](BmpImage& i) { i.Header = BmpHeader::Os2; })},
        {"OS/2 24 bits",
         With(BmpPattern(3, 3, 24), [](BmpImage& i) { i.Header = BmpHeader::Os2; })},
        {"top-down 24 bits", With(BmpPattern(5, 3, 24), [](BmpImage& i) { i.TopDown = true; })},
        {"top-down 8 bits", With(BmpPattern(4, 6, 8), [](BmpImage& i) { i.TopDown = true; })},
    };
}

TEST_F(BitmapPreviewTest, ShowsBitmapsOfEveryKindAtTheirSize) {
    const std::vector<KindCase> cases = Kinds();
    IffWriter file;
    for (const KindCase& c : cases) {
        // All the chunks share type and id, so the preview must go by the selected row and not
        // look the bitmap up by its id.
        file.Chunk("BMP_", 1, c.name, BmpBody(c.image));
    }
    Open(file);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        Select(static_cast<int>(i) + 1);
        EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
        ExpectPicture(cases[i].image);
        EXPECT_EQ(Memo().mid(9), InfoLines(cases[i].image.Width, cases[i].image.Height));
        EXPECT_EQ(state.PreviewKind, PreviewKind::Bitmap);
    }
}

TEST_F(BitmapPreviewTest, FuchsiaIsTransparentAndTheBitmapControlsShow) {
    IffWriter file;
    file.Chunk("STR#", 1, "strings", testkit::CountedStringTable({"a"}));
    file.Chunk("PALT", 2, "palette", testkit::PaltBody({clWhite}));
    file.Chunk("BMP_", 3, "picture", BmpBody(BmpPattern(4, 4, 8)));
    Open(file);
    // The strings and the palette are selected first to leave their settings behind; the bitmap
    // has to set transparency and control visibility anew.
    Select(1);
    Select(2); // a palette sets no transparent colour and switches transparency off
    Select(3);
    EXPECT_TRUE(form->PreviewImage->Transparent());
    EXPECT_EQ(Picture().TransparentColor, clFuchsia);
    const QImage shown = form->PreviewImage->ShownImage();
    // Alpha 0 is fully transparent and 255 opaque, so only the fuchsia pixel may vanish and its
    // neighbour must stay.
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0) << "the fuchsia corner";
    EXPECT_EQ(qAlpha(shown.pixel(1, 0)), 255);
    EXPECT_TRUE(Visible(form->PreviewImage));
    EXPECT_TRUE(Visible(form->SaveBmp));
    EXPECT_FALSE(Visible(form->PreviewText));
}

TEST_F(BitmapPreviewTest, AnFbmpChunkIsShownLikeABmpChunk) {
    const BmpImage image = BmpPattern(7, 5, 4);
    IffWriter file;
    file.Chunk("BMP_", 1, "one", BmpBody(image));
    file.Chunk("FBMP", 1, "two", BmpBody(image));
    Open(file);
    Select(1);
    // Only the lines from index 9 on are kept, since those before describe the chunk and differ by
    // type and label.
    const QStringList bmpLines = Memo().mid(9);
    Select(2);
    EXPECT_EQ(Memo().mid(9), bmpLines);
    EXPECT_EQ(state.PreviewKind, PreviewKind::Bitmap);
    ExpectPicture(image);
}

TEST_F(BitmapPreviewTest, AnEmptyBodyIsAnEmptyPicture) {
    IffWriter file;
    file.Chunk("BMP_", 1, "picture", BmpBody(BmpPattern(4, 4, 24)));
    file.Chunk("BMP_", 2, "empty", Bytes{});
    Open(file);
    // Puts a 4 by 4 picture on screen first; the empty body must replace it with one of 0 by 0,
    // without an error.
    Select(1);
    Select(2);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(Picture().Width(), 0);
    EXPECT_EQ(Picture().Height(), 0);
    EXPECT_EQ(Memo().mid(9), InfoLines(0, 0));
}

TEST_F(BitmapPreviewTest, MissingPixelDataShowsAsZero) {
    // Four rows stored bottom first; the file ends after two of them.
    const BmpImage image = BmpPattern(4, 4, 24);
    Bytes body = BmpBody(image);
    // A row is 4 pixels of 3 bytes, 12 in all and already a multiple of four, so this removes
    // exactly two rows. Stored bottom first, the file keeps y = 3 and y = 2 and loses y = 1 and y
    // = 0, which must come out black.
    body.resize(body.size() - 2 * 12);
    IffWriter file;
    file.Chunk("BMP_", 1, "cut", body);
    Open(file);
    Select(1);
    EXPECT_TRUE(errors.isEmpty());
    ASSERT_EQ(Picture().Width(), 4);
    ASSERT_EQ(Picture().Height(), 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            EXPECT_EQ(Picture().Pixel(x, y),
                      y < 2 ? clBlack : testkit::BmpPixelColour(image, x, y));
        }
    }
}

TEST_F(BitmapPreviewTest, AnRle8StreamEndingEarlyLeavesTheRestAtIndexZero) {
    // Four rows of four single-pixel runs, ten bytes a row; the top row, stored last, is cut
    // off together with the end mark.
    testkit::BmpImage image = BmpPattern(4, 4, 8);
    image.Rle8 = true;
    Bytes body = BmpBody(image);
    // Four runs of two bytes make 8, and the two-byte mark that closes them makes 10.
    body.resize(body.size() - 10);
    IffWriter file;
    file.Chunk("BMP_", 1, "cut", body);
    Open(file);
    Select(1);
    EXPECT_TRUE(errors.isEmpty());
    ASSERT_EQ(Picture().Width(), 4);
    ASSERT_EQ(Picture().Height(), 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            // Index 0 still goes through the palette, so the missing row takes the colour of
            // Palette[0] and not plain black as in the 24-bit case.
            EXPECT_EQ(Picture().Pixel(x, y),
                      y == 0 ? image.Palette[0] : testkit::BmpPixelColour(image, x, y));
        }
    }
}

TEST_F(BitmapPreviewTest, ABrokenFileAbandonsThePreviewWithTheReadersText) {
    const std::vector<testkit::BrokenBmp> cases = testkit::BrokenBmpFiles();
    const BmpImage earlier = BmpPattern(5, 5, 24);
    IffWriter file;
    file.Chunk("BMP_", 1, "earlier", BmpBody(earlier));
    file.Chunk("STR#", 2, "strings", testkit::CountedStringTable({"a"}));
    for (const testkit::BrokenBmp& c : cases) {
        file.Chunk("BMP_", 3, c.Name, c.Body);
    }
    Open(file);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].Name);
        Select(1);
        Select(2); // the grid shows, the picture is hidden
        // Cleared after the two preparing selections, so the one error counted below belongs to
        // the broken bitmap.
        errors.clear();
        // Rows 1 and 2 are the good bitmap and the strings, so case 0 is at row 3.
        Select(static_cast<int>(i) + 3);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith(QString::fromStdString(cases[i].Error)))
            << errors[0].toStdString();
        // The kind is already Bitmap although reading failed, while the controls stay as the
        // strings left them.
        EXPECT_EQ(state.PreviewKind, PreviewKind::Bitmap);
        EXPECT_EQ(Memo().size(), 9) << "no BMP Info block";
        EXPECT_TRUE(Visible(form->PreviewText));
        EXPECT_FALSE(Visible(form->PreviewImage));
        // The picture of the first selection is still held, merely hidden: a failed read must not
        // replace it or leave it half filled.
        ExpectPicture(earlier);
    }
}

} // namespace
