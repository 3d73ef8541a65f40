/*
 * Checks that WriteFileAtomically either replaces a file completely or leaves what was there
 * untouched and throws FileWriteError. Tests work in a folder from testkit::FullFileSystem, hand
 * in a callback that writes to a device, and then look at the folder's listing or the target's
 * text. One shared routine runs the same write sizes against two causes of failure, a file size
 * limit and a full file system; further tests cover a callback that gives up and the permissions
 * of a replaced file.
 */
#include "imageio/AtomicFile.h"

#include "testkit/FailingWrites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(text), text.size());
}

// The folder's entries, as one line that reads well in a failure.
std::string Entries(const QString& folder) {
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
        .join(QStringLiteral(", "))
        .toStdString();
}

std::function<bool(QIODevice&)> Writing(const QByteArray& bytes) {
    // The device returns the number of bytes it took, or -1, so a short write counts as a failure
    // too.
    return [bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); };
}

const QByteArray OldContent = "the old file, which must survive";

// What makes the writes fail, set up after the old file exists.
enum class Failure { FileSizeLimit, FullFileSystem };

struct WriteFailureCase {
    const char* name;
    qsizetype bytes; // 8 KiB still sits in the device's buffer when the writer returns
    bool replacing;  // an old file of that name exists
};

void ExpectFailedWritesLeaveTheOldFile(Failure failure) {
    const std::vector<WriteFailureCase> cases = {
        {"one small write", 100, true},
        {"a write the device buffers", 8 * 1024, true},
        {"a write larger than the buffer", 256 * 1024, true},
        {"a new file", 8 * 1024, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::FullFileSystem place;
        const QString folder = QString::fromStdString(place.Path());
        const QString target = folder + "/old";
        if (c.replacing) {
            WriteText(target, OldContent);
        }
        std::unique_ptr<testkit::FileSizeLimit> limit;
        if (failure == Failure::FullFileSystem) {
            // Checked before Fill, since without a mount the place is a plain folder and not a
            // small file system of its own.
            ASSERT_TRUE(place.Mounted());
            place.Fill();
        } else {
            limit = std::make_unique<testkit::FileSizeLimit>(64);
        }
        // Taken after the failure is set up, so whatever Fill leaves in the folder is part of the
        // comparison.
        const std::string before = Entries(folder);
        try {
            // The old text is 32 bytes and fits the limit of 64, while every size written here
            // exceeds it. With 8 KiB the callback still reports success, so the error has to be
            // noticed when the buffer is flushed.
            WriteFileAtomically(target, Writing(QByteArray(c.bytes, 'n')));
            ADD_FAILURE() << "the write did not fail";
        } catch (const FileWriteError& error) {
            EXPECT_STREQ(error.what(), "Stream write error");
        }
        limit.reset();
        EXPECT_EQ(Entries(folder), before) << "no partial new file is left";
        EXPECT_EQ(QFileInfo::exists(target), c.replacing);
        if (c.replacing) {
            EXPECT_EQ(Contents(target), OldContent);
        }
    }
}

TEST(WriteFileAtomically, AWriteBeyondTheFileSizeLimitLeavesTheOldFileAsItWas) {
    ExpectFailedWritesLeaveTheOldFile(Failure::FileSizeLimit);
}

TEST(WriteFileAtomically, AWriteOntoAFullFileSystemLeavesTheOldFileAsItWas) {
    // A throwaway instance tells whether mounting works here at all.
    if (!testkit::FullFileSystem().Mounted()) {
        GTEST_SKIP() << "mounting a small tmpfs needs root";
    }
    ExpectFailedWritesLeaveTheOldFile(Failure::FullFileSystem);
}

TEST(WriteFileAtomically, AWriterThatReportsAFailureReplacesNothing) {
    testkit::FullFileSystem place; // a plain folder is enough here
    const QString target = QString::fromStdString(place.Path()) + "/old";
    WriteText(target, OldContent);
    EXPECT_THROW(WriteFileAtomically(target,
                                     [](QIODevice& device) {
                                         // The device has already taken some bytes when the
                                         // callback gives up; they must not reach the target.
                                         device.write("half of it");
                                         return false;
                                     }),
                 FileWriteError);
    EXPECT_EQ(Contents(target), OldContent);
    EXPECT_EQ(Entries(QString::fromStdString(place.Path())), "old");
}

TEST(WriteFileAtomically, AReplacedFileKeepsItsPermissions) {
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0755}}) {
        SCOPED_TRACE(mode);
        testkit::FullFileSystem place;
        const QString target = QString::fromStdString(place.Path()) + "/old";
        WriteText(target, OldContent);
        ASSERT_EQ(::chmod(target.toLocal8Bit().constData(), mode), 0);
        EXPECT_TRUE(WriteFileAtomically(target, Writing("new")));
        EXPECT_EQ(Contents(target), "new");
        struct stat info {};
        ASSERT_EQ(::stat(target.toLocal8Bit().constData(), &info), 0);
        // The mask 07777 leaves out the file type bits of st_mode.
        EXPECT_EQ(info.st_mode & 07777, mode);
    }
}

} // namespace
