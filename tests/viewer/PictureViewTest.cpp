// What the window adds around the preview: the zoom bar, the count beside the spin
// edits and the draw group's depth check box.

#include "FormFixture.h"

#include "platform/PictureBox.h"
#include "platform/SpinEdit.h"
#include "platform/ZoomBar.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TableWriter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

using testkit::Bytes;
using testkit::DgrpEntry;
using testkit::DgrpGroup;
using testkit::IffWriter;

constexpr TColor Red = RGB(200, 0, 0);
constexpr TColor Blue = RGB(0, 0, 200);
constexpr TColor Green = RGB(0, 200, 0);
// Depths of sprite pixels: the smaller value is the nearer one and wins where two sprites overlap.
constexpr std::uint8_t Far = 200;
constexpr std::uint8_t Near = 10;

// SPR2 1: 0 is red, far, three pixels with a hole in the middle; 1 one blue pixel, near;
// 2 green, 4 x 2.
Bytes Sprites() {
    testkit::Spr2Commands redFar;
    // Each pair is a depth and a palette index. The row covers three columns: red at 0, nothing at
    // 1, red at 2. The hole at column 1 is what the transparency checks look at.
    redFar.Row().Pixels({{Far, 1}}).Skip(1).Pixels({{Far, 1}}).End();
    testkit::Spr2Commands blueNear;
    blueNear.Row().Pixels({{Near, 2}}).End();
    testkit::Spr2Commands green;
    // Two rows of four pixels with index 3, green, and no depth values given. Its size differs
    // from the other sprites, so a width of 4 proves that this one is shown.
    green.Row().ColourOnly({3, 3, 3, 3}).Row().ColourOnly({3, 3, 3, 3}).End();
    // The position in this list is the index that draw groups refer to, one less than the number
    // in the spin edit. The 7 is the ID of the palette chunk, which the details repeat as "Palette
    // used: 7".
    return testkit::Spr2Body({testkit::Spr2Sprite(3, 1, 7, redFar.Data()),
                              testkit::Spr2Sprite(1, 1, 7, blueNear.Data()),
                              testkit::Spr2Sprite(4, 2, 7, green.Data())},
                             7);
}

// Group 1 lists the near blue pixel first and the far red ones last, so the list draws red
// over blue where the game shows blue; group 2 is the green sprite alone.
Bytes Groups() {
    // The first two numbers of an entry are the SPR2 chunk's ID and the index of the sprite in it:
    // (1, 1) is blue and (1, 0) is red. Swapping the two entries would make the list order and the
    // depth order agree at pixel 0, and the depth test would lose its point.
    return testkit::DgrpBody({DgrpGroup(0, {DgrpEntry(1, 1, 0, 1), DgrpEntry(1, 0, 0, 1)}),
                              DgrpGroup(0, {DgrpEntry(1, 2, 0, 2)})});
}

// The count is chosen to differ from the 3 sprites of SPR2 and the 2 groups, so the corner's "of
// 4" can come from this chunk alone.
Bytes SprSharpSprites(int count) {
    std::vector<testkit::SprSharpSprite> sprites;
    for (int k = 0; k < count; ++k) {
        testkit::SprSharpCommands stream;
        stream.Row(testkit::SprSharpRow().Repeat(2, 1)).End();
        sprites.emplace_back(2, 1, stream.Data());
    }
    return testkit::SprSharpBody(sprites, 7);
}

class PictureViewTest : public FormFixture {
protected:
    // Rows of the type list: the file's own at 0, then the chunks in the order in which the
    // constructor adds them. A chunk added in between has to be entered here at the same place.
    enum Row { FileEntry, Palette, Spr2, DrawGroups, SprSharp, Strings };

    PictureViewTest() {
        // Only indices 1 to 3 matter to the sprites. The rest stay black, so a wrong index would
        // show as a colour none of the tests expect.
        std::vector<TColor> colours(256, clBlack);
        colours[1] = Red;
        colours[2] = Blue;
        colours[3] = Green;
        file.Chunk("PALT", 7, "palette", testkit::PaltBody(colours));
        file.Chunk("SPR2", 1, "sprites", Sprites());
        file.Chunk("DGRP", 1, "groups", Groups());
        file.Chunk("SPR#", 2, "icons", SprSharpSprites(4));
        file.Chunk("STR#", 3, "texts", testkit::CountedStringTable({"a", "b"}));
        Open(file);
        form->show();
    }
    [[nodiscard]] bool Visible(const QWidget* control) const {
        return control->isVisibleTo(form.get());
    }
    // Picks a zoom factor (or "Fit") in the zoom bar, as the user would.
    void ChooseZoom(const QString& text) {
        QComboBox* zoom = form->ZoomBar->Zoom();
        const int index = zoom->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        zoom->setCurrentIndex(index);
        // QComboBox sends activated only when a user picks an entry, not for setCurrentIndex, so
        // the signal is sent by hand. With the index alone set, code that listens for the user's
        // choice would not run.
        emit zoom->activated(index);
    }
    [[nodiscard]] int Factor() const { return form->PreviewImage->Factor(); }
    [[nodiscard]] QString CornerText() const {
        const QLabel* corner = form->PreviewImage->CornerLabel();
        // A hidden label reads as an empty string whatever text it still holds, so one comparison
        // covers both its visibility and its content.
        return corner->isVisibleTo(form.get()) ? corner->text() : QString();
    }
    // Saves the picture through Save Bitmap and reads the file back.
    QImage SavedBitmap() {
        const QString path = folder.filePath(QStringLiteral("saved.bmp"));
        // The path is queued before the click, because the answer is needed while the click is
        // being handled. Each save uses the same path, but QImage has read the file by the time it
        // is returned, so pictures saved earlier keep their pixels.
        answers.push_back(path);
        form->SaveBmp->click();
        return QImage(path);
    }
    [[nodiscard]] const TBitmap& Picture() const { return form->PreviewImage->Picture(); }

    IffWriter file;
    QTemporaryDir folder;
};

QString Times(int factor) {
    return QStringLiteral("%1\u00d7").arg(factor);
}

TEST_F(PictureViewTest, TheAddedControlsCoverNoneOfTheOriginalOnes) {
    TIFFForm& f = *form;
    // The places below are pixel positions for this window size, so another size ends the test
    // here.
    ASSERT_EQ(f.size(), QSize(835, 457));
    // Places in the window: Spr1No is the window's own, the others the command bar's.
    const auto place = [&f](const QWidget* control) {
        // The controls have different parents, and their own geometries cannot be compared. Mapped
        // to the window, they share one origin.
        return QRect(control->mapTo(&f, QPoint(0, 0)), control->size());
    };
    const QRect bar = place(f.ZoomBar);
    EXPECT_EQ(f.ZoomBar->parentWidget(), f.Panel3);
    // Between Open and the export commands, which start at 300.
    EXPECT_GT(bar.left(), f.Button1->geometry().right());
    // The bar runs from x = 106, 192 pixels wide, so its last column is 297, clear of the 300
    // where the export commands start.
    EXPECT_LT(bar.right(), 300);
    for (const QWidget* original : std::initializer_list<const QWidget*>{
             f.Button1, f.DGRPLabel, f.SprLabel, f.Spr1Label, f.SprNo, f.DGRPNo, f.Spr1No, f.Sprite,
             f.Alpha, f.ZBuffer}) {
        SCOPED_TRACE(original->metaObject()->className());
        EXPECT_FALSE(place(original).intersects(bar));
        // Both sides are booleans: Sprite and Alpha must overlap Depth, and every other control in
        // the list must not. Sharing that place is allowed because the loop below shows that they
        // do not appear together.
        EXPECT_TRUE(place(original).intersects(place(f.Depth)) ==
                    (original == f.Sprite || original == f.Alpha))
            << "Depth stands where the channel buttons would, and only there";
    }
    // Which never show together with it, whatever is selected in whatever order.
    for (const int row : {Spr2, DrawGroups, FileEntry, SprSharp, Spr2, Strings, DrawGroups,
                          SprSharp, Palette, DrawGroups, FileEntry}) {
        SCOPED_TRACE(row);
        Select(row);
        EXPECT_FALSE(Visible(f.Depth) && (Visible(f.Sprite) || Visible(f.Alpha)));
        EXPECT_EQ(Visible(f.Depth), Visible(f.DGRPNo)) << "Depth comes and goes with DGRPNo";
    }
}

// The bar keeps its place whatever the font; the backdrop's names give way first.
TEST_F(PictureViewTest, TheZoomBarKeepsItsPlaceAtEveryFontSize) {
    // The application font is shared by every test in the process, so it is kept here and put back
    // at the end.
    const QFont desktop = QApplication::font();
    for (const int pixels : {8, 11, 16}) {
        SCOPED_TRACE(pixels);
        QFont font = desktop;
        font.setPixelSize(pixels);
        QApplication::setFont(font);
        // A new window is built for each size, so its controls are made and laid out under the
        // font just set. Events are then processed, because pending layout work would leave old
        // geometries to be measured.
        form = std::make_unique<TIFFForm>(state);
        form->show();
        QCoreApplication::processEvents();
        const TZoomBar& bar = *form->ZoomBar;
        EXPECT_EQ(bar.geometry(), QRect(106, 10, 192, 22));
        for (const QWidget* part :
             {static_cast<QWidget*>(bar.Zoom()), static_cast<QWidget*>(bar.Grid())}) {
            EXPECT_GE(part->width(), part->sizeHint().width()) << "the zoom and grid in whole";
            EXPECT_TRUE(bar.rect().contains(part->geometry()));
        }
        // The backdrop box has to stay inside the bar but may be narrower than its size hint,
        // unlike the two controls above. This is where a large font costs room.
        EXPECT_TRUE(bar.rect().contains(bar.Behind()->geometry()));
        if (pixels == 11) {
            EXPECT_GE(bar.Behind()->width(),
                      bar.Behind()->fontMetrics().horizontalAdvance(QStringLiteral("Checkered")))
                << "at the window's own size every name is whole";
        }
    }
    QApplication::setFont(desktop);
}

TEST_F(PictureViewTest, TheZoomAndDepthStayWhilePagingAndAcrossFiles) {
    Select(Spr2);
    ChooseZoom(Times(8));
    EXPECT_EQ(Factor(), 8);
    TypeInto(form->SprNo, QStringLiteral("3"));
    EXPECT_EQ(Picture().Width(), 4);
    EXPECT_EQ(Factor(), 8);
    // The green sprite of 4 x 2 at factor 8 makes a canvas of 32 x 16. Checking the canvas as well
    // shows that the factor is applied and not merely remembered.
    EXPECT_EQ(form->PreviewImage->Canvas()->size(), QSize(32, 16));
    form->Alpha->click();
    EXPECT_EQ(Factor(), 8);
    Select(DrawGroups);
    TypeInto(form->DGRPNo, QStringLiteral("2"));
    EXPECT_EQ(Factor(), 8);
    Select(SprSharp);
    TypeInto(form->Spr1No, QStringLiteral("2"));
    EXPECT_EQ(Factor(), 8);
    EXPECT_EQ(form->ZoomBar->Zoom()->currentText(), Times(8));

    form->Depth->click();
    ASSERT_TRUE(form->Depth->isChecked());
    // The same content is opened again, which replaces the picture and the list. The zoom and the
    // depth setting belong to the window and have to outlive that, and the zoom box must still
    // name the factor in use.
    Open(file);
    Select(Spr2);
    EXPECT_EQ(Factor(), 8);
    EXPECT_EQ(form->ZoomBar->Zoom()->currentText(), Times(8));
    Select(DrawGroups);
    EXPECT_TRUE(form->Depth->isChecked());
    ChooseZoom(QStringLiteral("Fit"));
    Open(file);
    Select(Spr2);
    // A fitted factor depends on the size of the pane, so the layout has to settle before it is
    // read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->PreviewImage->View().Fit);
    EXPECT_GT(Factor(), 8) << "a few pixels fit the pane many times over";
}

TEST_F(PictureViewTest, TheCountOfSpritesOrGroupsShowsInThePanesCornerWhileASpinEditDoes) {
    EXPECT_EQ(CornerText(), QString());
    Select(Spr2);
    // The window's number from 1 beside the game's index from 0.
    EXPECT_EQ(CornerText(), "1 of 3 \u00b7 index 0");
    TypeInto(form->SprNo, QStringLiteral("9"));
    // 9 lies beyond the three sprites and is brought down to 3, so the corner gives index 2, one
    // less than the number.
    EXPECT_EQ(form->SprNo->Text(), "3") << "the spin edit's own text as before";
    EXPECT_EQ(CornerText(), "3 of 3 \u00b7 index 2");
    TypeInto(form->SprNo, QString());
    EXPECT_EQ(CornerText(), "of 3") << "no number, only the count";
    // Back to the first sprite, whose width of 3 and height of 1 the last four lines of the
    // details must give. The lines before them describe the chunk and are not compared.
    TypeInto(form->SprNo, QStringLiteral("1"));
    const QStringList memo = Memo();
    ASSERT_GE(memo.size(), 5);
    EXPECT_EQ(memo.mid(memo.size() - 4),
              (QStringList{"SPR2 Info:", "Width: 3", "Height: 1", "Palette used: 7"}));
    Select(DrawGroups);
    EXPECT_EQ(CornerText(), "1 of 2 \u00b7 index 0");
    EXPECT_EQ(form->DGRPNo->Text(), "1");
    Select(SprSharp);
    TypeInto(form->Spr1No, QStringLiteral("2"));
    EXPECT_EQ(CornerText(), "2 of 4 \u00b7 index 1");
    Select(Strings);
    EXPECT_EQ(CornerText(), QString()) << "no spin edit, no count";
    Select(Palette);
    EXPECT_EQ(CornerText(), QString());
    // In the corner of the pane, above the picture, clear of the command bar.
    Select(Spr2);
    // At 16 times, the 3 x 1 sprite covers 48 x 16 pixels, a picture that must still leave the
    // corner label uncovered.
    ChooseZoom(Times(16));
    QCoreApplication::processEvents();
    const QLabel* corner = form->PreviewImage->CornerLabel();
    const QRect place(corner->mapTo(form.get(), QPoint(0, 0)), corner->size());
    const QWidget* canvas = form->PreviewImage->Canvas();
    EXPECT_FALSE(QRect(canvas->mapTo(form.get(), QPoint(0, 0)), canvas->size()).intersects(place));
    // geometry() is relative to the parent widget, so the label is mapped to Panel4 here and not
    // to the window as above.
    EXPECT_TRUE(form->PreviewImage->geometry().contains(
        QRect(corner->mapTo(form->Panel4, QPoint(0, 0)), corner->size())));
    EXPECT_GE(place.top(), form->Panel3->geometry().bottom());
}

TEST_F(PictureViewTest, DepthShowsTheGroupAsTheGameDrawsItAndTheListOrderWithout) {
    Select(DrawGroups);
    ASSERT_TRUE(Visible(form->Depth));
    EXPECT_FALSE(form->Depth->isChecked()) << "the list order is the default picture";
    EXPECT_EQ(Picture().Pixel(0, 0), Red) << "drawn last, so on top";
    // The list order has no alpha picture. Its absence is how the tests tell the two ways of
    // drawing apart.
    EXPECT_EQ(form->PreviewImage->AlphaPicture(), nullptr);

    form->Depth->click();
    const AlphaBitmap* depth = form->PreviewImage->AlphaPicture();
    ASSERT_NE(depth, nullptr);
    ASSERT_EQ(depth->Width(), 3);
    // Pixel 0 has blue at depth 10 and red at 200, so blue wins although red is drawn later. Pixel
    // 1 is the hole, which neither sprite fills, and pixel 2 has red alone.
    EXPECT_EQ(depth->ColorAt(0, 0), Blue) << "nearer, so on top";
    EXPECT_EQ(depth->AlphaAt(0, 0), 255);
    EXPECT_EQ(depth->AlphaAt(1, 0), 0) << "the hole stays transparent";
    EXPECT_EQ(depth->ColorAt(2, 0), Red);
    // The plain picture follows the depth order too, so whatever reads it agrees with the alpha
    // picture.
    EXPECT_EQ(Picture().Pixel(0, 0), Blue);
    EXPECT_EQ(qAlpha(form->PreviewImage->ShownImage().pixel(1, 0)), 0);

    TypeInto(form->DGRPNo, QStringLiteral("2"));
    ASSERT_NE(form->PreviewImage->AlphaPicture(), nullptr) << "paging keeps the depth";
    EXPECT_EQ(Picture().Width(), 4);
    EXPECT_EQ(Picture().Pixel(3, 1), Green);
    Select(Spr2);
    // The check box keeps its state while a sprite is shown, but the alpha picture must go, or the
    // sprite would appear with the transparency of the group before.
    EXPECT_EQ(form->PreviewImage->AlphaPicture(), nullptr);
    Select(DrawGroups);
    EXPECT_TRUE(form->Depth->isChecked()) << "kept, as the channel buttons are";
    ASSERT_NE(form->PreviewImage->AlphaPicture(), nullptr);
    TypeInto(form->DGRPNo, QStringLiteral("1"));
    EXPECT_EQ(Picture().Pixel(0, 0), Blue);

    form->Depth->click();
    EXPECT_EQ(form->PreviewImage->AlphaPicture(), nullptr);
    EXPECT_EQ(Picture().Pixel(0, 0), Red);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(PictureViewTest, SaveBitmapWritesThePictureAtItsOwnSizeAndADepthPictureKeyed) {
    Select(Spr2);
    TypeInto(form->SprNo, QStringLiteral("3"));
    ChooseZoom(Times(12));
    const QImage sprite = SavedBitmap();
    // At factor 12 the zoomed picture would be 48 x 24. The saved file has the sprite's own 4 x 2.
    EXPECT_EQ(sprite.size(), QSize(4, 2)) << "never the zoomed picture";
    EXPECT_EQ(sprite.pixel(3, 1), qRgb(0, 200, 0));

    Select(DrawGroups);
    const QImage listOrder = SavedBitmap();
    ASSERT_EQ(listOrder.size(), QSize(3, 1));
    EXPECT_EQ(listOrder.pixel(0, 0), qRgb(200, 0, 0));
    // A bitmap saved here has no transparency to carry the hole, so the pixel nothing covers is
    // written as magenta in both orders. Only pixel 0 differs between the two files.
    EXPECT_EQ(listOrder.pixel(1, 0), qRgb(255, 0, 255));
    form->Depth->click();
    const QImage byDepth = SavedBitmap();
    ASSERT_EQ(byDepth.size(), QSize(3, 1));
    EXPECT_EQ(byDepth.pixel(0, 0), qRgb(0, 0, 200));
    EXPECT_EQ(byDepth.pixel(1, 0), qRgb(255, 0, 255)) << "nothing drawn: the key colour";
    EXPECT_EQ(byDepth.pixel(2, 0), qRgb(200, 0, 0));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

} // namespace
