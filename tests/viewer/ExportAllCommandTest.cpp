/*
 * Drives the export buttons, the result shown in the status bar and the copying of the shown
 * picture. A test queues the folder that the dialog will answer with, clicks a button, then
 * compares the files on disk with the result text and the collected errors. Most tests share a
 * small file with a palette, a sprite and a string table; the layout test builds windows of its
 * own, and the cancelling test opens a file large enough to be interrupted.
 */
#include "FormFixture.h"

#include "export/ExportNames.h"
#include "platform/PictureBox.h"
#include "platform/ZoomBar.h"
#include "testkit/SpriteWriter.h"
#include "testkit/TableWriter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

// Takes the folders the status bar's link opens, in place of the desktop's file manager.
class FolderOpener : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its slot name, so the string must match the slot below and the class
    // needs its meta-object. The handler is set for the whole application and has to be removed
    // before this object goes.
    FolderOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~FolderOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened << url; }
};

namespace {

using testkit::Spr2Commands;
using testkit::Spr2Sprite;

// PALT 7; SPR2 1, one 3 x 1 sprite: a pixel at alpha level 127, a gap, an opaque pixel;
// STR# 2 with one entry.
testkit::IffWriter SpriteFile() {
    Spr2Commands rows;
    // The second number of each pixel is its palette index: 1 is the red and 2 the blue of the
    // palette below.
    rows.Row().PixelsAlpha({{10, 1, 16}}).Skip(1).Pixels({{10, 2}}).End();
    testkit::IffWriter file;
    file.Chunk("PALT", 7, "palette", testkit::PaltBody({clBlack, RGB(200, 0, 0), RGB(0, 0, 250)}));
    file.Chunk("SPR2", 1, "sprite", testkit::Spr2Body({Spr2Sprite(3, 1, 7, rows.Data())}, 7));
    file.Chunk("STR#", 2, "strings", testkit::CountedStringTable({"hello, world"}));
    return file;
}

class ExportAllCommandTest : public FormFixture {
protected:
    ExportAllCommandTest() {
        Open(SpriteFile());
        // Leaves only the dialogs that the test itself causes, so requests[0] is the export's own.
        requests.clear();
    }
    // The export goes into a subfolder named after the open file, not straight into the chosen
    // folder.
    [[nodiscard]] QString Folder() const {
        return chosen.path() + '/' + QString::fromStdString(ExportFolderName(temp.Path()));
    }
    [[nodiscard]] QStringList Written() const {
        return QDir(Folder()).entryList(QDir::Files, QDir::Name);
    }
    void Choose(QPushButton* button) {
        // The answer must be queued before the click, because the dialog is asked for while the
        // click is handled.
        answers.push_back(chosen.path());
        button->click();
    }

    QTemporaryDir chosen;
};

TEST_F(ExportAllCommandTest, ExportAllWritesEveryChunkIntoTheChosenFolder) {
    Choose(form->ExportAllButton);
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_TRUE(requests[0].Folder);
    EXPECT_EQ(requests[0].Title, QStringLiteral("Export to Folder"));
    EXPECT_EQ(requests[0].Directory, QFileInfo(QString::fromStdString(temp.Path())).absolutePath());
    // Two files for the palette, three for the sprite, one for the strings and the manifest make
    // the 7 of the result text: the manifest is counted.
    EXPECT_EQ(Written(), (QStringList{"PALT_7.gpl", "PALT_7.png", "SPR2_1_0.png", "SPR2_1_0_a.png",
                                      "SPR2_1_0_z.png", "STR#_2.csv", "manifest.json"}));
    EXPECT_EQ(Result(), QStringLiteral("Exported 7 files to ") + Folder());
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    const QImage sprite(Folder() + "/SPR2_1_0.png");
    // Alpha must survive at all three levels: 127 for the first pixel, 0 for the gap and 255 for
    // the last, which qRgb implies.
    EXPECT_EQ(sprite.pixel(0, 0), qRgba(200, 0, 0, 127));
    EXPECT_EQ(qAlpha(sprite.pixel(1, 0)), 0);
    EXPECT_EQ(sprite.pixel(2, 0), qRgb(0, 0, 250));
}

TEST_F(ExportAllCommandTest, ExportWritesTheSelectedChunkAndItsManifest) {
    Select(3);
    Choose(form->ExportButton);
    EXPECT_EQ(Written(), (QStringList{"STR#_2.csv", "manifest.json"}));
    EXPECT_EQ(Result(), QStringLiteral("Exported 2 files to ") + Folder());
    Select(3);
    EXPECT_EQ(Result(), QStringLiteral("Exported 2 files to ") + Folder())
        << "the result stays while the user goes on";
    EXPECT_FALSE(Memo().join('\n').contains("Exported")) << "the memo keeps its own lines";

    // A null path stands for a cancelled dialog. The earlier result must stay as it was, since
    // nothing new was exported.
    answers.push_back(QString());
    Select(2);
    const QStringList before = Memo();
    form->ExportButton->click();
    EXPECT_EQ(Memo(), before) << "a cancelled folder choice exports nothing";
    EXPECT_EQ(Result(), QStringLiteral("Exported 2 files to ") + Folder());
    EXPECT_EQ(Written(), (QStringList{"STR#_2.csv", "manifest.json"}));
}

TEST_F(ExportAllCommandTest, TheResultLinksToTheFolderWritten) {
    EXPECT_FALSE(form->Status->OpenFolder->isVisibleTo(form.get())) << "before an export";
    Choose(form->ExportAllButton);
    QLabel* link = form->Status->OpenFolder;
    EXPECT_TRUE(link->isVisibleTo(form.get()));
    // Must exist before the link is activated, or the folder would go to the desktop's file
    // manager.
    const FolderOpener opener;
    // Takes the text between the first and second double quotes of the link's markup, which is the
    // address it points to.
    const QString href = link->text().section('"', 1, 1);
    emit link->linkActivated(href);
    EXPECT_EQ(opener.Opened, QList<QUrl>{QUrl::fromLocalFile(Folder())});
}

TEST_F(ExportAllCommandTest, WithoutAChunkOrAFileTheCommandsSaySo) {
    Select(0);
    form->ExportButton->click();
    EXPECT_EQ(errors, QStringList{"Select a chunk to export."});
    EXPECT_TRUE(requests.empty());

    // A second form on a fresh state has no file open. Its messages land in the fixture's same
    // list, hence the look at the last one.
    ViewerState nothingOpen;
    TIFFForm empty(nothingOpen);
    empty.ExportAllButton->click();
    EXPECT_EQ(errors.constLast(), QStringLiteral("Open a file to export."));
    EXPECT_TRUE(requests.empty());
}

TEST_F(ExportAllCommandTest, FilesThatCannotBeWrittenAreListedAndShown) {
    // A folder under the name of an output file makes just that one write fail, whatever the
    // user's rights. It leaves 6 of the 7 files to be written.
    ASSERT_TRUE(QDir().mkpath(Folder() + "/SPR2_1_0_z.png"));
    Choose(form->ExportAllButton);
    // The failed file is named relative to the chosen folder, followed by the reason with its full
    // path.
    const QString failed = QString::fromStdString(ExportFolderName(temp.Path())) +
                           "/SPR2_1_0_z.png: " + Folder() + "/SPR2_1_0_z.png is a folder";
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], "Not everything could be exported:\n" + failed);
    EXPECT_EQ(Result(), QStringLiteral("Exported 6 files to ") + Folder());
    EXPECT_EQ(ResultDetails(), QStringList{failed});
}

TEST_F(ExportAllCommandTest, CopyPictureKeepsTheShownPicturesTransparency) {
    Select(2);
    // Emptied first, so that what is found afterwards can only come from the key press.
    QGuiApplication::clipboard()->clear();
    form->show();
    form->activateWindow();
    // Key presses and focus reach the picture reliably only once the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    EXPECT_TRUE(form->PreviewImage->focusPolicy() & Qt::ClickFocus);
    form->PreviewImage->setFocus();
    QTest::keyClick(form->PreviewImage, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The PNG form is checked for its alpha, and the plain image form beside it only for its size.
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/png")));
    const QImage copied = QImage::fromData(data->data(QStringLiteral("image/png")), "png")
                              .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(copied.size(), QSize(3, 1));
    EXPECT_EQ(qAlpha(copied.pixel(1, 0)), 0);
    EXPECT_EQ(copied.pixel(2, 0), qRgb(0, 0, 250));
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(3, 1));
    const QList<QAction*> actions = form->PreviewImage->actions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Copy Picture"));
}

// At every desktop font size the buttons show their whole captions in the free room of the
// command bar, between the zoom bar and the sprite controls.
TEST_F(FormFixture, TheExportButtonsFitTheirRoomAtEveryFontSize) {
    // The font belongs to the whole application, so it is kept here and set again at the end for
    // the tests that follow.
    const QFont desktop = QApplication::font();
    for (const int pixels : {8, 11, 14, 18, 22}) {
        SCOPED_TRACE(pixels);
        QFont font = desktop;
        font.setPixelSize(pixels);
        QApplication::setFont(font);
        // Built after the font is set, so that the window is laid out with it from the start.
        TIFFForm window(state);
        const QRect zoom = window.ZoomBar->geometry();
        for (const QPushButton* button : {window.ExportButton, window.ExportAllButton}) {
            EXPECT_GT(button->x(), zoom.right());
            EXPECT_LT(button->geometry().right(), window.DGRPLabel->x());
            // The caption is whole (the style's minimum width of 80 would leave no room).
            EXPECT_GT(button->width(), button->fontMetrics().horizontalAdvance(button->text()))
                << button->text().toStdString();
        }
        EXPECT_LT(window.ExportButton->geometry().right(), window.ExportAllButton->x());
    }
    QApplication::setFont(desktop);
}

// 3,000 sprite chunks of 300 x 300 take seconds to export, on any number of cores.
TEST_F(FormFixture, ALongExportShowsItsProgressAndCanBeCancelled) {
    Spr2Commands rows;
    // One pixel in a 300 x 300 sprite keeps the input small while each picture written is still
    // full size.
    rows.Row().Pixels({{10, 1}}).End();
    testkit::IffWriter file;
    file.Chunk("PALT", 7, "palette", testkit::PaltBody({clBlack, RGB(200, 0, 0)}));
    for (std::uint32_t id = 0; id < 3000; ++id) {
        file.Chunk("SPR2", id, "sprite",
                   testkit::Spr2Body({Spr2Sprite(300, 300, 7, rows.Data())}, 7));
    }
    Open(file);
    QTemporaryDir chosen;
    answers.push_back(chosen.path());
    bool shown = false;
    // The click below returns only when the export is over, so the cancelling has to be arranged
    // beforehand. The timer fires from the events handled during the export, and finds the dialog
    // among the top-level windows because the test holds no pointer to it.
    QTimer::singleShot(900, [&shown] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<QProgressDialog*>(window);
                progress != nullptr && progress->isVisible()) {
                shown = true;
                progress->cancel();
            }
        }
    });
    form->ExportAllButton->click();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Result().endsWith(QStringLiteral(" (cancelled)"))) << Result().toStdString();
    const QString folder =
        chosen.path() + '/' + QString::fromStdString(ExportFolderName(temp.Path()));
    const qsizetype written = QDir(folder).entryList(QDir::Files).size();
    EXPECT_GT(written, 1);
    // A full export would write the manifest, 2 palette files and 3 files for each of 3000
    // sprites, 9003 in all.
    EXPECT_LT(written, 1 + 2 + 3 * 3000) << "the export stopped early";
    // A cancelled export still leaves a manifest beside the files already written.
    EXPECT_TRUE(QFile::exists(folder + "/manifest.json"));
}

} // namespace

#include "ExportAllCommandTest.moc"
