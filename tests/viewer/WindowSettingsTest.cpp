/*
 * Checks that size, position, columns, folders, recent files and the picture view pass from one
 * run to the next, and that unusable settings give the same window as a first start. A run is one
 * TIFFForm, which takes up the settings when it is built, so a test that prepares a settings file
 * must do so before making the form. Restart ends one run and begins the next on a copy of the
 * file, and ExpectFirstStart describes the window without settings.
 */
#include "FormFixture.h"

#include "platform/PictureBox.h"
#include "viewer/WindowSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSplitter>
#include <QTemporaryDir>

#include <random>

namespace {

using testkit::IffWriter;

const QSize PrescribedSize(835, 457);
// These add up to 827, which is 8 less than the window's width. The sizes set further down keep
// that difference: 200 + 300 + 392 = 892 in a window of 900.
const QList<int> PrescribedColumns = {249, 250, 328};

class WindowSettingsTest : public FormFixture {
protected:
    // A second run: a new window reading what the first one left on disk. (Within one run
    // settings are served from memory, as they were set; a new folder makes them read again.)
    void Restart() {
        // The form is closed and destroyed before the copy is taken, so that what it saves on the
        // way out is in the copy.
        form->close();
        form.reset();
        auto nextHome = std::make_unique<QTemporaryDir>();
        const QString copy = QDir(nextHome->path()).filePath("Chunkscope/chunkscope.conf");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).absolutePath()));
        // SettingsFile() still names the old file here, because the path is switched only on the
        // next line. QFile::copy creates no folders, hence the mkpath before it.
        ASSERT_TRUE(QFile::copy(SettingsFile(), copy));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nextHome->path());
        // This deletes the folder of the previous restart, if there was one, so it has to come
        // after the copy and the switch.
        home = std::move(nextHome);
        form = std::make_unique<TIFFForm>(state);
    }
    QString SettingsFile() const { return WindowSettings().fileName(); }
    // Opening with WriteOnly empties a file that is already there, and the QFile closes it on
    // leaving the function.
    void WriteSettingsFile(const QByteArray& bytes) const {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(SettingsFile()).absolutePath()));
        QFile file(SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The name may contain a folder, which the caller must have made first.
    std::string WriteIff(const QString& name) const {
        const std::string path = folders.filePath(name).toStdString();
        IffWriter().Chunk("STR#", 1, "strings", testkit::Bytes{0, 0}).WriteTo(path);
        return path;
    }
    // Starts like a window that was never run before.
    void ExpectFirstStart() const {
        form->show();
        // Lets the layout settle before the sizes are compared.
        QCoreApplication::processEvents();
        EXPECT_EQ(form->size(), PrescribedSize);
        EXPECT_EQ(form->Splitter->sizes(), PrescribedColumns);
        EXPECT_TRUE(form->OpenDlg.InitialDir.isEmpty());
        EXPECT_TRUE(form->Recent.Paths().isEmpty());
        EXPECT_TRUE(form->PreviewImage->View() == PictureView{});
        EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    }

    QTemporaryDir folders;
    // Null until the first Restart; until then the settings lie in the fixture's settingsHome. It
    // has to live as long as the settings path points into it.
    std::unique_ptr<QTemporaryDir> home;
};

TEST_F(WindowSettingsTest, TheSettingsLiveInTheUsersChunkscopeFolder) {
    EXPECT_EQ(QFileInfo(SettingsFile()).absolutePath(),
              QDir(settingsHome.path()).filePath("Chunkscope"));
    EXPECT_EQ(QFileInfo(SettingsFile()).fileName(), "chunkscope.conf");
}

TEST_F(WindowSettingsTest, WithoutSettingsTheWindowStartsAtThePrescribedPlaceAndSize) {
    ExpectFirstStart();
}

TEST_F(WindowSettingsTest, SizeColumnsFoldersAndRecentFilesComeBackNextRun) {
    ASSERT_TRUE(QDir(folders.path()).mkdir("in"));
    ASSERT_TRUE(QDir(folders.path()).mkdir("out"));
    const std::string first = WriteIff("in/first.iff");
    const std::string second = WriteIff("second.iff");
    form->show();
    form->resize(900, 500);
    form->move(60, 70);
    form->Splitter->setSizes({200, 300, 392});
    QCoreApplication::processEvents();
    // Read back rather than taken from the call above, since the splitter may adjust the sizes it
    // is given.
    const QList<int> columns = form->Splitter->sizes();
    OpenPath(first);
    Select(1);
    // The answer has to be queued before the click, which asks for the file name.
    answers.push_back(folders.filePath("out/chunk.bin"));
    form->Button2->click();
    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    // Opened directly, this file becomes the most recent one, but the folder of the open dialog
    // must stay "in", as checked after the restart.
    form->OpenFile(QString::fromStdString(second));

    Restart();
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->size(), QSize(900, 500));
    EXPECT_EQ(form->pos(), QPoint(60, 70));
    EXPECT_EQ(form->Splitter->sizes(), columns);
    EXPECT_EQ(form->Recent.Paths(),
              QStringList({QString::fromStdString(second), QString::fromStdString(first)}));
    // The open dialog starts where it last went, not where a file came from otherwise.
    form->Button1->click();
    EXPECT_EQ(requests.back().Directory, folders.filePath("in"));

    // The saves of the first file go where its last save went; another file's beside it.
    form->OpenFile(QString::fromStdString(second));
    Select(1);
    form->Button2->click();
    // The last save went to "out", but for first.iff. This file was never saved from, so its own
    // folder is proposed.
    EXPECT_EQ(requests.back().Directory, folders.path());
    form->OpenFile(QString::fromStdString(first));
    Select(1);
    form->Button2->click();
    EXPECT_EQ(requests.back().Directory, folders.filePath("out"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();

    // Maximised, it comes back maximised, with the size it had before for when restored.
    form->showMaximized();
    QCoreApplication::processEvents();
    Restart();
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    // The test has not shown the new form yet, so size() still gives the size it will have when
    // restored.
    EXPECT_EQ(form->size(), QSize(900, 500));
}

TEST_F(WindowSettingsTest, TheZoomAndBackdropComeBackNextRun) {
    PictureView view;
    view.Zoom = 8;
    view.Fit = true;
    view.Behind = Backdrop::Checkerboard;
    view.Grid = true;
    form->PreviewImage->SetView(view);
    form->close();
    Restart();
    EXPECT_TRUE(form->PreviewImage->View() == view);
}

TEST_F(WindowSettingsTest, ADamagedSettingsFileStartsTheWindowAsTheFirstTime) {
    // The fixed seed makes the noise the same on each run, so a failure can be repeated.
    std::mt19937 random(15);
    QByteArray noise(4096, '\0');
    for (char& byte : noise) {
        byte = static_cast<char>(random() & 0xFF);
    }
    // Each entry is the whole content of a settings file. Where the recent list holds just
    // relative and empty paths, the window must come up with no recent files at all.
    const struct {
        const char* name;
        QByteArray contents;
    } cases[] = {
        {"empty", QByteArray()},
        {"noise", noise},
        {"values of the wrong kind",
         "[window]\nposition=not a place\nsize=@ByteArray(\\x1\\x2\\x3)\ncolumns=a, b, c\n"
         "maximized=@Size(1 1)\n"
         "[dialogs]\nopenFolder=@ByteArray(\\xff)\nsaveFolder=3, 4\n[recent]\nfiles=42\n"},
        {"values out of range",
         "[window]\nposition=@Point(-100000 -100000)\nsize=@Size(0 -5)\ncolumns=0, 0, 0\n"
         "[recent]\nfiles=relative.iff, , relative.iff\n"
         "[view]\nzoom=5\nbackdrop=purple\nfit=1\ngrid=@Size(1 1)\n"},
        {"sizes beyond any screen", "[window]\nsize=@Size(2147483647 2147483647)\n"
                                    "columns=2147483647, 1, 1\n"},
        {"the wrong number of columns", "[window]\ncolumns=100, 200\n"},
        {"variants of any type",
         "[window]\nsize=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1)\n"
         "columns=@Variant(\\xff\\xff\\xff\\xff)\n[recent]\nfiles=@Invalid()\n"},
        {"an unclosed section", "[window\nsize=@Size(\n\\\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old form goes first, so nothing it saves can land on top of the damaged contents.
        // From the second case on, the file is written into the folder left by the previous
        // Restart.
        form.reset();
        WriteSettingsFile(c.contents);
        form = std::make_unique<TIFFForm>(state);
        ExpectFirstStart();
        EXPECT_EQ(form->pos(), QPoint(149, 154));
        EXPECT_FALSE(form->isMaximized());
        // The window works and writes sound settings over the damaged ones.
        const std::string file = WriteIff("file.iff");
        form->OpenFile(QString::fromStdString(file));
        EXPECT_EQ(form->TypeList->count(), 2);
        Restart();
        EXPECT_EQ(form->Recent.Paths(), QStringList(QString::fromStdString(file)));
        // The file read here is the one the window wrote, so this shows that the damage is gone
        // from disk as well.
        EXPECT_EQ(WindowSettings().status(), QSettings::NoError);
    }
}

TEST_F(WindowSettingsTest, ASettingsFileThatCannotBeReadOrWrittenIsLeftAlone) {
    // A folder where the file should be: nothing can be read or written there.
    ASSERT_TRUE(QDir().mkpath(SettingsFile()));
    form = std::make_unique<TIFFForm>(state);
    ExpectFirstStart();
    form->OpenFile(QString::fromStdString(WriteIff("file.iff")));
    form->close();
    // A save that fails must neither replace the folder nor bother the user with a message.
    EXPECT_TRUE(QFileInfo(SettingsFile()).isDir());
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

} // namespace
