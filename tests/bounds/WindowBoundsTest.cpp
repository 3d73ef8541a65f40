// The whole window on a file of a few hundred bytes whose chunks decode to the largest images
// the limits allow, one preview after the other.

#include "AllocationTracker.h"
#include "FormFixture.h"
#include "HostileFile.h"

#include "iff/Limits.h"
#include "platform/PictureBox.h"
#include "testkit/BmpWriter.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TempFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include <filesystem>

namespace {

using bounds::GiB;
using bounds::MiB;
using testkit::Bytes;

constexpr std::uint16_t Side = 8192; // a bitmap at the limit: 2^26 pixels, 256 MiB

// A 32-bit BMP file of a few bytes whose headers claim Side x Side pixels.
Bytes LargestBitmap() {
    Bytes file = testkit::BmpBody(testkit::BmpPattern(4, 4, 32));
    testkit::PutU32LE(file, 18, Side);
    testkit::PutU32LE(file, 22, Side);
    return file;
}

// One group of three entries, each placing its own Side x Side sprite at the same spot: three
// sprite images and the composite take the whole budget of one decode.
testkit::IffWriter BitmapThenDrawGroup() {
    testkit::Spr2Commands end;
    end.End();
    const std::vector<testkit::Spr2Sprite> sprites(3,
                                                   testkit::Spr2Sprite(Side, Side, 1, end.Data()));
    std::vector<testkit::DgrpEntry> entries;
    for (int k = 0; k < 3; ++k) {
        entries.emplace_back(5, k, 0, 0);
    }
    testkit::IffWriter file;
    file.Chunk("BMP_", 1, "bitmap", LargestBitmap());
    file.Chunk("PALT", 1, "colours", testkit::PaltBody({clWhite}, 4));
    file.Chunk("SPR2", 5, "sprites", testkit::Spr2Body(sprites, 1));
    file.Chunk("DGRP", 1, "group", testkit::DgrpBody({testkit::DgrpGroup(0, entries)}));
    return file;
}

class WindowBoundsTest : public FormFixture {
protected:
    // Selects a list entry and lets the window paint what it shows.
    void SelectAndPaint(int row) {
        Select(row);
        QApplication::processEvents();
    }
};

// The previous preview's images (the loaded file, the screen image) go before the next decode;
// only the pane's picture stays, in case that decode fails.
TEST_F(WindowBoundsTest, ALargestBitmapThenADrawGroupAtTheLimitStayUnderOneAndAHalfGiB) {
    // Qt keeps its pixels in malloc'd buffers, so only the sanitizer's hooks see them.
    if (!bounds::CountsMalloc()) {
        GTEST_SKIP() << "measured in the sanitizer build, where malloc is counted";
    }
    const bounds::HostileFile file(BitmapThenDrawGroup());
    form->show();
    form->OpenFile(QString::fromStdString(file.Path()));
    const bounds::PeakScope scope;
    SelectAndPaint(1);
    ASSERT_EQ(form->PreviewImage->ShownImage().width(), Side);
    SelectAndPaint(4);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    ASSERT_EQ(state.DrawGroupSet.size(), 1U);
    EXPECT_EQ(form->PreviewImage->ShownImage().width(), Side);
    // The draw group's images alone are the whole budget of a decode.
    EXPECT_GE(scope.Peak(), MaxDecodePixels * static_cast<std::int64_t>(sizeof(TColor)));
    EXPECT_LT(scope.Peak(), GiB + GiB / 2 + file.Size())
        << "peak " << scope.Peak() / MiB << " MiB for a file of " << file.Size() << " bytes";
}

// The composition by depth decodes the group's sprites again, with all three channels, while
// the list-order set stays for paging; together they stay within one decode's budget.
TEST_F(WindowBoundsTest, ADrawGroupAtTheLimitComposedByDepthStaysUnderOneAndAHalfGiB) {
    if (!bounds::CountsMalloc()) {
        GTEST_SKIP() << "measured in the sanitizer build, where malloc is counted";
    }
    const bounds::HostileFile file(BitmapThenDrawGroup());
    form->show();
    form->OpenFile(QString::fromStdString(file.Path()));
    form->Depth->setChecked(true);
    const bounds::PeakScope scope;
    SelectAndPaint(1);
    SelectAndPaint(4);
    ASSERT_EQ(state.DrawGroupSet.size(), 1U);
    EXPECT_EQ(errors.size(), 1) << "the group's images leave no room for its depth";
    EXPECT_EQ(form->PreviewImage->AlphaPicture(), nullptr) << "the list-order picture shows";
    EXPECT_EQ(form->PreviewImage->ShownImage().width(), Side);
    EXPECT_LT(scope.Peak(), GiB + GiB / 2 + file.Size())
        << "peak " << scope.Peak() / MiB << " MiB for a file of " << file.Size() << " bytes";
}

// An export decodes its chunks within the whole budget of one decode. While it runs the window
// lets go of the shown chunk's images, so exporting the shown chunk costs what exporting it
// unshown costs, not that and the preview's images together; the chunk shows again after.
TEST_F(WindowBoundsTest, ExportingTheShownSpriteCostsNoMoreThanExportingItUnshown) {
    if (!bounds::CountsMalloc()) {
        GTEST_SKIP() << "measured in the sanitizer build, where malloc is counted";
    }
    constexpr std::uint16_t Edge = 2048;
    constexpr std::int64_t ImageBytes = std::int64_t{Edge} * Edge * 4;
    testkit::Spr2Commands end;
    end.End();
    testkit::IffWriter file;
    file.Chunk("PALT", 1, "colours", testkit::PaltBody({clWhite}, 4));
    file.Chunk("SPR2", 5, "sprite",
               testkit::Spr2Body({testkit::Spr2Sprite(Edge, Edge, 1, end.Data())}, 1));
    const bounds::HostileFile hostile(file);
    const testkit::TempFile out("");
    std::filesystem::create_directory(out.Path());
    form->show();
    form->OpenFile(QString::fromStdString(hostile.Path()));
    const auto exportAll = [&] {
        answers.push_back(QString::fromStdString(out.Path()));
        form->ExportAllButton->click();
        QApplication::processEvents();
    };

    SelectAndPaint(0);
    std::int64_t unshown = 0;
    {
        const bounds::PeakScope scope;
        exportAll();
        unshown = scope.Peak();
    }
    std::int64_t shown = 0;
    {
        const bounds::PeakScope scope;
        SelectAndPaint(2);
        ASSERT_EQ(state.SpriteSet.size(), 1U);
        exportAll();
        shown = scope.Peak();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_LT(shown, unshown + ImageBytes)
        << "shown " << shown / MiB << " MiB, unshown " << unshown / MiB << " MiB";
    ASSERT_EQ(state.SpriteSet.size(), 1U) << "the sprite shows again";
    EXPECT_EQ(form->PreviewImage->Picture().Width(), Edge);
}

} // namespace
