/*
 * Saves chunk bodies and shown pictures through the form's two save commands and inspects the
 * files byte by byte or pixel by pixel. A test queues a path for the dialog, clicks the button,
 * and then looks at the written file, the collected errors and the recorded dialog requests. The
 * failure tests also check that an existing file keeps its content and that no partial file stays
 * beside it. Rows count from 1 in the order chunks are added, as row 0 is the file's own entry.
 */
#include "FormFixture.h"

#include "platform/PictureBox.h"
#include "testkit/BmpWriter.h"
#include "testkit/DrawGroupWriter.h"
#include "testkit/FailingWrites.h"
#include "testkit/SpriteWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testkit::BmpBody;
using testkit::BmpPattern;
using testkit::Bytes;
using testkit::IffWriter;

// The prescribed bitmap filter first, then PNG.
const QString BitmapFilter =
    QStringLiteral("Windows/OS2 Bitmap (*.bmp)|*.bmp|PNG Image (*.png)|*.png");
const QString DeleteError = QStringLiteral("Error Deleting existing file!");

// Gives an empty array for a file that cannot be opened as well as for an empty one, so a test
// that expects no content must also check that the file exists.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The length is passed on its own because a body may hold zero bytes, at which a plain C string
// would end.
QByteArray AsBytes(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Bit count and compression of a written BMP file.
std::pair<int, int> BmpDepth(const QByteArray& file) {
    // The step through an unsigned byte keeps values from 128 up from turning negative and filling
    // the upper bits.
    const auto byte = [&file](int i) {
        return static_cast<int>(static_cast<std::uint8_t>(file.at(i)));
    };
    // Both fields are little-endian: the bit count lies in bytes 28 and 29, the compression in 30
    // to 33. Bytes 24 and 0 give 24 | 0 << 8 = 24. The file must be at least 34 bytes long.
    return {byte(28) | byte(29) << 8, byte(30) | byte(31) << 8 | byte(32) << 16 | byte(33) << 24};
}

class ExportCommandsTest : public FormFixture {
protected:
    void SaveData(const QString& path) {
        answers.push_back(path);
        form->Button2->click();
    }
    // A null path cancels the dialog.
    void SaveBitmap(const QString& path) {
        answers.push_back(path);
        form->SaveBmp->click();
    }
    QString Out(const QString& name) const { return folder.filePath(name); }
    // Everything in the output folder: no temporary file may be left behind.
    QStringList Left() const {
        // Hidden entries are listed too, since a temporary file may have a name that starts with a
        // dot.
        return QDir(folder.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    static bool Root() { return ::geteuid() == 0; }

    QTemporaryDir folder;
};

TEST_F(ExportCommandsTest, SaveDataWritesExactlyTheBody) {
    Bytes mixed;
    for (int i = 0; i < 1000; ++i) {
        // 7 shares no factor with 256, so 256 steps in a row pass through every byte value; i = 37
        // gives 259 % 256 = 3. A save that altered line ends or stopped at a zero would show.
        mixed.push_back(static_cast<std::uint8_t>(i * 7 % 256));
    }
    const std::vector<Bytes> bodies = {Bytes{}, Bytes{0}, mixed, BmpBody(BmpPattern(9, 4, 8))};
    IffWriter file;
    for (const Bytes& body : bodies) {
        // All bodies go in under the same type and ID, so only the row tells them apart: body i is
        // at row i + 1.
        file.Chunk("DATA", 1, "body", body);
    }
    Open(file);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        Select(static_cast<int>(i) + 1);
        const QString path = Out(QStringLiteral("body%1.bin").arg(i));
        SaveData(path);
        // Needed for the empty body, where a missing file would compare equal as well.
        EXPECT_TRUE(QFile::exists(path));
        EXPECT_EQ(Contents(path), AsBytes(bodies[i]));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(requests.back().Title, "Save Type to File");
    EXPECT_EQ(requests.back().Filter, "All Files (*.*)|*.*");
    EXPECT_TRUE(requests.back().Save);
}

TEST_F(ExportCommandsTest, SaveDataReplacesAnExistingFileWhole) {
    IffWriter file;
    file.Chunk("XXXX", 1, "short", Bytes{1, 2, 3});
    Open(file);
    Select(1);
    const QString path = Out(QStringLiteral("data"));
    // Much longer than the new body of 3 bytes, so any rest of the old file would show behind it.
    WriteText(path, QByteArray(5000, 'x'));
    SaveData(path);
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(Contents(path), QByteArray("\x01\x02\x03"));
    EXPECT_EQ(Left(), QStringList{"data"});
}

TEST_F(ExportCommandsTest, CancellingWritesNothing) {
    IffWriter file;
    file.Chunk("PALT", 1, "x", testkit::PaltBody({clWhite}));
    Open(file);
    Select(1);
    answers.push_back(QString());
    form->Button2->click();
    SaveBitmap(QString());
    EXPECT_TRUE(Left().isEmpty());
    EXPECT_TRUE(errors.isEmpty());
}

// One way for a save to fail, with what must be found afterwards. An empty oldContent means that
// no old file is involved, and skips the checks on it.
struct FailureCase {
    const char* name;
    std::function<QString(const QString& folder)> prepare; // returns the target
    QString error;                                         // %1 stands for the target
    QStringList left;                                      // the folder's entries afterwards
    QByteArray oldContent; // what the target still holds, when it was a file
};

// Mode 0555 still lets a folder be listed and entered, but nothing in it can be created, removed
// or renamed. Mode 0444 leaves a file readable only.
void MakeReadOnly(const QString& path, bool folder) {
    ::chmod(path.toLocal8Bit().constData(), folder ? 0555 : 0444);
}

class SaveDataFailureTest : public ExportCommandsTest {
protected:
    void Run(const std::vector<FailureCase>& cases) {
        IffWriter file;
        file.Chunk("XXXX", 1, "x", Bytes{9, 9, 9});
        Open(file);
        Select(1);
        for (const FailureCase& c : cases) {
            SCOPED_TRACE(c.name);
            // Each case has a folder to itself. The mode of "locked" is given back at the end of
            // the case, because the files in a read-only folder could not be removed with it.
            QTemporaryDir place;
            const QString target = c.prepare(place.path());
            errors.clear();
            SaveData(target);
            // The expected text is copied before the target's path is put in, as replace changes
            // the string it is called on.
            EXPECT_EQ(errors, QStringList{QString(c.error).replace("%1", target)});
            EXPECT_EQ(QDir(place.path())
                          .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                      c.left);
            // The listing is of the target's own folder, which for a file in "locked" lies one
            // level below the one listed above.
            if (!c.oldContent.isEmpty()) {
                EXPECT_EQ(Contents(target), c.oldContent);
                EXPECT_EQ(QFileInfo(target).dir().entryList(QDir::Files | QDir::Hidden),
                          QStringList{"old"})
                    << "no partial file beside it";
            }
            ::chmod((place.path() + "/locked").toLocal8Bit().constData(), 0755);
        }
    }
};

TEST_F(SaveDataFailureTest, ANameThatCannotBeWrittenLeavesEverythingAsItWas) {
    Run({
        {"folder missing",
         [](const QString& f) { return f + "/missing/out.bin"; },
         "Cannot create file %1",
         {},
         {}},
        {"a folder of that name",
         [](const QString& f) {
             QDir(f).mkdir("taken");
             return f + "/taken";
         },
         DeleteError,
         {"taken"},
         {}},
    });
}

TEST_F(SaveDataFailureTest, FileModesThatForbidReplacingAreObeyed) {
    // Root may write in spite of the modes, so the saves expected to fail would succeed.
    if (Root()) {
        GTEST_SKIP() << "root is not stopped by file modes";
    }
    Run({
        {"read-only file",
         [](const QString& f) {
             // The content is written before the mode forbids it.
             WriteText(f + "/old", "old");
             MakeReadOnly(f + "/old", false);
             return f + "/old";
         },
         DeleteError,
         {"old"},
         "old"},
        {"file in a read-only folder",
         [](const QString& f) {
             // The old file itself stays writable here. It is the folder's mode that stops it from
             // being replaced, and the error is the one for an existing file; the next case, with
             // no old file, gets the one for creating.
             QDir(f).mkdir("locked");
             WriteText(f + "/locked/old", "old");
             MakeReadOnly(f + "/locked", true);
             return f + "/locked/old";
         },
         DeleteError,
         {"locked"},
         "old"},
        {"new file in a read-only folder",
         [](const QString& f) {
             QDir(f).mkdir("locked");
             MakeReadOnly(f + "/locked", true);
             return f + "/locked/new";
         },
         "Cannot create file %1",
         {"locked"},
         {}},
    });
}

// Both commands write files small enough to sit in the device's buffer until the commit.
class FailedWriteTest : public ExportCommandsTest {
protected:
    enum class Failure { FileSizeLimit, FullFileSystem };

    void Run(Failure failure) {
        IffWriter file;
        // 30 rows of 40 pixels at 3 bytes make 3600 bytes of pixels, far beyond the limit of 16
        // set below. A bitmap chunk suits both commands: its body can be saved as data and its
        // picture as a bitmap.
        file.Chunk("BMP_", 1, "bitmap", BmpBody(BmpPattern(40, 30, 24)));
        Open(file);
        Select(1);
        for (const bool bitmap : {false, true}) {
            SCOPED_TRACE(bitmap ? "Save Bitmap" : "Save Data to File");
            testkit::FullFileSystem place;
            const QString target = QString::fromStdString(place.Path()) + "/old";
            // The old file has to be written before the space is filled or the limit set, or it
            // would fail itself.
            WriteText(target, "old");
            // Held in an optional so that it can begin just before the save and end right after
            // it, ahead of the checks.
            std::optional<testkit::FileSizeLimit> limit;
            if (failure == Failure::FullFileSystem) {
                ASSERT_TRUE(place.Mounted());
                place.Fill();
            } else {
                limit.emplace(16);
            }
            errors.clear();
            bitmap ? SaveBitmap(target) : SaveData(target);
            limit.reset();
            EXPECT_EQ(errors, QStringList{"Stream write error"});
            EXPECT_EQ(Contents(target), "old");
            // Only names that begin with "old" are listed, so other files in the place do not
            // count, while a partial file named after the target would.
            EXPECT_EQ(QDir(QString::fromStdString(place.Path()))
                          .entryList({QStringLiteral("old*")}, QDir::Files | QDir::Hidden),
                      QStringList{"old"})
                << "no partial file beside it";
        }
    }
};

TEST_F(FailedWriteTest, AWriteBeyondTheFileSizeLimitIsShownAndTheOldFileStays) {
    Run(Failure::FileSizeLimit);
}

TEST_F(FailedWriteTest, AWriteOntoAFullFileSystemIsShownAndTheOldFileStays) {
    // A temporary is made just to learn whether mounting works here; Run makes its own for each
    // command.
    if (!testkit::FullFileSystem().Mounted()) {
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    }
    Run(Failure::FullFileSystem);
}

TEST_F(ExportCommandsTest, SaveBitmapWritesThePictureUnderTheNameAsTyped) {
    std::vector<TColor> colours;
    for (int i = 0; i < 256; ++i) {
        // Red rises as blue falls, so all 256 colours differ and a swapped channel or a misplaced
        // cell would show.
        colours.push_back(
            RGB(static_cast<std::uint8_t>(i), 10, static_cast<std::uint8_t>(255 - i)));
    }
    IffWriter file;
    file.Chunk("PALT", 1, "palette", testkit::PaltBody(colours));
    Open(file);
    Select(1);
    const QString path = Out(QStringLiteral("grid"));
    SaveBitmap(path);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(Left(), QStringList{"grid"}) << "no extension added";
    const QByteArray written = Contents(path);
    EXPECT_EQ(BmpDepth(written), std::make_pair(24, 0));
    const QImage image = QImage::fromData(written, "bmp");
    ASSERT_EQ(image.size(), QSize(256, 256));
    for (int i = 0; i < 256; ++i) {
        // The palette is drawn as 16 x 16 cells of 16 pixels each, and the added 3 and 5 pick a
        // point inside the cell. Colour 37 is in column 5 of row 2, so pixel (83, 37) must be (37,
        // 10, 218).
        EXPECT_EQ(image.pixel(16 * (i % 16) + 3, 16 * (i / 16) + 5), qRgb(i, 10, 255 - i)) << i;
    }
}

struct DepthCase {
    int loaded;
    int written;
};

// Indexed bitmaps keep their colour table; Qt picks 1, 4 or 8 bits by the colours in it.
TEST_F(ExportCommandsTest, SaveBitmapKeepsALoadedBitmapsColourTable) {
    // A 32 bit bitmap is the one case that changes depth: it is written with 24 bits.
    const std::vector<DepthCase> cases = {{1, 1}, {4, 4}, {8, 8}, {24, 24}, {32, 24}};
    IffWriter file;
    for (const DepthCase& c : cases) {
        file.Chunk("BMP_", 1, "bitmap", BmpBody(BmpPattern(11, 7, c.loaded)));
    }
    Open(file);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].loaded);
        Select(static_cast<int>(i) + 1);
        const QString path = Out(QStringLiteral("bitmap%1.bmp").arg(i));
        SaveBitmap(path);
        const QByteArray written = Contents(path);
        EXPECT_EQ(BmpDepth(written), std::make_pair(cases[i].written, 0));
        // The pattern is made at the loaded depth, not the written one, so the colours are
        // compared with what the chunk held.
        const testkit::BmpImage expected = BmpPattern(11, 7, cases[i].loaded);
        const QImage image = QImage::fromData(written, "bmp").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), QSize(11, 7));
        for (int y = 0; y < 7; ++y) {
            for (int x = 0; x < 11; ++x) {
                const TColor colour = testkit::BmpPixelColour(expected, x, y);
                EXPECT_EQ(image.pixel(x, y), qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)));
            }
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(ExportCommandsTest, AfterAFailedBitmapPreviewTheShownPictureIsSaved) {
    IffWriter file;
    file.Chunk("BMP_", 1, "indexed", BmpBody(BmpPattern(5, 5, 8)));
    file.Chunk("PALT", 2, "palette", testkit::PaltBody({clWhite}));
    // Two bytes are only the start of a bitmap header, so reading the rest fails.
    file.Chunk("BMP_", 3, "broken", Bytes{'B', 'M'});
    Open(file);
    // The order matters: a good bitmap is shown first, then replaced by the palette, so that
    // saving after the failure could pick either one by mistake.
    Select(1);
    Select(2);
    Select(3);
    ASSERT_EQ(errors, QStringList{"Stream read error"});
    const QString path = Out(QStringLiteral("shown.bmp"));
    SaveBitmap(path);
    const QImage image = QImage::fromData(Contents(path), "bmp");
    EXPECT_EQ(image.size(), QSize(256, 256)) << "the palette still showing, not the old bitmap";
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

TEST_F(ExportCommandsTest, SaveBitmapLeavesTheDialogWithoutAFilter) {
    IffWriter file;
    file.Chunk("BMP_", 1, "bitmap", BmpBody(BmpPattern(3, 3, 24)));
    Open(file);
    Select(1);
    // Saved before any bitmap, to see the filter the form starts with.
    SaveData(Out("first"));
    EXPECT_EQ(requests.back().Filter, "All Files (*.*)|*.*");

    SaveBitmap(QString()); // cancelled
    EXPECT_EQ(requests.back().Filter, BitmapFilter);
    EXPECT_EQ(requests.back().Title, "Save Type to File");
    // The bitmap filter holds only while the dialog is up. Afterwards the filter is empty, even
    // after a cancelled dialog, and the next data save shows it so.
    EXPECT_EQ(form->SaveDlg.Filter, QString());
    SaveData(Out("second"));
    EXPECT_EQ(requests.back().Filter, QString()) << "the form's filter is not restored";

    SaveBitmap(Out("picture"));
    EXPECT_EQ(requests.back().Filter, BitmapFilter);
    EXPECT_EQ(form->SaveDlg.Filter, QString());

    // The folder does not exist, so the dialog is answered but the file cannot be created.
    const QString nowhere = Out("missing/picture.bmp");
    SaveBitmap(nowhere);
    EXPECT_EQ(errors, QStringList{"Cannot create file " + nowhere});
    EXPECT_EQ(form->SaveDlg.Filter, BitmapFilter) << "a failed write keeps the bitmap filter";
    EXPECT_EQ(Left(), (QStringList{"first", "picture", "second"}));
}

TEST_F(ExportCommandsTest, SaveBitmapWithoutAPictureSaysSoBeforeAnyDialog) {
    IffWriter file;
    file.Chunk("BMP_", 1, "empty", Bytes{});
    file.Chunk("DGRP", 2, "no groups", testkit::DgrpBody({}, 20004));
    Open(file);
    // Forgets the dialogs from opening the file, so that an empty list below means the save asked
    // for none.
    requests.clear();
    for (const int row : {1, 2}) {
        SCOPED_TRACE(row);
        Select(row);
        ASSERT_TRUE(form->SaveBmp->isVisibleTo(form.get()));
        errors.clear();
        SaveBitmap(Out("empty.bmp"));
        EXPECT_EQ(errors, QStringList{"There is no picture to save."});
        EXPECT_TRUE(requests.empty()) << "no dialog";
        EXPECT_TRUE(Left().isEmpty());
        EXPECT_EQ(form->SaveDlg.Filter, "All Files (*.*)|*.*") << "the filter is not touched";
        // The queued path was not used, as no dialog came up. Left in place, it would answer a
        // later one.
        answers.clear();
    }
}

TEST_F(ExportCommandsTest, BothDialogsStartBesideTheOpenFileAndSuggestASafeName) {
    IffWriter file;
    file.Chunk("PALT", 1, "palette", testkit::PaltBody({clWhite}));
    file.Chunk("BMP_", 2, "", BmpBody(BmpPattern(3, 3, 24)));
    file.Chunk("STR#", 300, "../up/and away", Bytes{0, 0});
    Open(file);
    // Hides the fixture's output folder of the same name: here it is the folder of the open
    // archive.
    const QString folder = QFileInfo(QString::fromStdString(temp.Path())).absolutePath();
    const struct {
        int row;
        bool bitmap;
        const char* name;
    } cases[] = {
        {1, false, "palette PALT 1.bin"},
        {1, true, "palette PALT 1.bmp"},
        {2, true, "BMP_ 2.bmp"},
        {3, false, "_up_and away STR# 300.bin"},
    };
    // The name is the label, the type and the ID, with the ending of the command used. An empty
    // label leaves "BMP_ 2", and "../up/and away" becomes "_up_and away", without separators or
    // leading dots that could lead to another folder.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.row);
        // A null path cancels either dialog, and the request is recorded all the same with the
        // name it suggested.
        c.bitmap ? SaveBitmap(QString()) : SaveData(QString());
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().Directory, folder);
        EXPECT_EQ(requests.back().FileName, c.name);
        EXPECT_EQ(requests.back().Title, "Save Type to File");
    }
    // The picture stays when the file entry is chosen, but it names no chunk.
    Select(0);
    SaveBitmap(QString());
    EXPECT_EQ(requests.back().Directory, folder);
    EXPECT_EQ(requests.back().FileName, QString());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// A name ending in .png gets a PNG with the picture's transparency; any other name the BMP.
TEST_F(ExportCommandsTest, SaveBitmapWritesAPngWithItsTransparencyWhenNamedSo) {
    testkit::Spr2Commands rows;
    rows.Row().Pixels({{10, 1}}).Skip(1).Pixels({{10, 2}}).End();
    IffWriter file;
    file.Chunk("PALT", 7, "palette", testkit::PaltBody({clBlack, RGB(200, 0, 0), RGB(0, 0, 250)}));
    file.Chunk("SPR2", 1, "sprite", testkit::Spr2Body({{3, 1, 7, rows.Data()}}, 7));
    Open(file);
    Select(2);
    // The ending counts in either letter case, and the name is kept as typed.
    for (const QString& name : {QStringLiteral("sprite.png"), QStringLiteral("SPRITE.PNG")}) {
        SaveBitmap(Out(name));
        const QByteArray written = Contents(Out(name));
        // The first bytes are compared because they show the format actually written, whatever the
        // file is called.
        ASSERT_TRUE(written.startsWith("\x89PNG")) << name.toStdString();
        const QImage image = QImage::fromData(written, "png");
        ASSERT_EQ(image.size(), QSize(3, 1));
        EXPECT_EQ(image.pixel(0, 0), qRgb(200, 0, 0));
        EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0) << "the gap the sprite leaves";
        EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 250));
    }
    SaveBitmap(Out("sprite.bmp"));
    EXPECT_TRUE(Contents(Out("sprite.bmp")).startsWith("BM"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

// The suggested name says which sprite or group of the chunk is shown, as the window counts.
TEST_F(ExportCommandsTest, SaveBitmapSuggestsTheNumberOfTheSpriteOrGroupShown) {
    testkit::Spr2Commands spr2;
    spr2.Row().Pixels({{10, 1}}).End();
    testkit::SprSharpCommands sprSharp;
    sprSharp.Row(testkit::SprSharpRow().Pixels({1})).End();
    IffWriter file;
    file.Chunk("PALT", 7, "palette", testkit::PaltBody({clBlack, RGB(200, 0, 0)}));
    // Both sprites of each chunk are alike, so the pictures cannot tell them apart and only the
    // suggested name shows which is chosen.
    file.Chunk("SPR2", 1, "walls",
               testkit::Spr2Body({{1, 1, 7, spr2.Data()}, {1, 1, 7, spr2.Data()}}, 7));
    file.Chunk("SPR#", 2, "floor",
               testkit::SprSharpBody({{1, 1, sprSharp.Data()}, {1, 1, sprSharp.Data()}}, 7));
    file.Chunk("DGRP", 3, "chair",
               testkit::DgrpBody({testkit::DgrpGroup(0, {testkit::DgrpEntry(1, 0, 0, 0)}),
                                  testkit::DgrpGroup(0, {testkit::DgrpEntry(1, 1, 0, 0)})}));
    Open(file);
    // Each kind of chunk has its own number box. The palette has none, so its name must carry no
    // number.
    const struct {
        int Row;
        TCSpinEdit* Spin;
        const char* Name;
    } cases[] = {
        {2, form->SprNo, "walls SPR2 1 sprite 2.bmp"},
        {3, form->Spr1No, "floor SPR# 2 sprite 2.bmp"},
        {4, form->DGRPNo, "chair DGRP 3 group 2.bmp"},
        {1, nullptr, "palette PALT 7.bmp"},
    };
    for (const auto& c : cases) {
        Select(c.Row);
        if (c.Spin != nullptr) {
            // Number 2 is typed because a name that ignored the box and stayed at the first sprite
            // or group would then differ.
            TypeInto(c.Spin, QStringLiteral("2"));
        }
        SaveBitmap(QString());
        EXPECT_EQ(requests.back().FileName, c.Name);
        // A picture dragged out is a PNG of the same name.
        EXPECT_EQ(form->PreviewImage->DragFileName(),
                  QString::fromUtf8(c.Name).replace(".bmp", ".png"));
    }
}

} // namespace
