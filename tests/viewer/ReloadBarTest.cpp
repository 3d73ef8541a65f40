/*
 * Checks the bar that appears when the open file changes on disk. Each test opens a temporary
 * file, then rewrites, replaces or deletes it, waits for the bar, and clicks Reload. Until that
 * click the list and the details must stay as they were read. A successful reload hides the bar
 * again, and a failed one keeps it along with the old list.
 */
#include "FormFixture.h"

#include "viewer/ReloadBar.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

using testkit::IffWriter;

// A file of `count` string tables, IDs 1..count.
IffWriter Tables(int count) {
    IffWriter file;
    for (int i = 1; i <= count; ++i) {
        file.Chunk("STR#", static_cast<std::uint32_t>(i), "strings", testkit::Bytes{0, 0});
    }
    return file;
}

class ReloadBarTest : public FormFixture {
protected:
    ReloadBarTest() { form->show(); }
    // Change notices arrive from the file system in their own time.
    [[nodiscard]] bool BarShownWithin(int milliseconds) const {
        const QDeadlineTimer deadline(milliseconds);
        // qWait runs the event loop, without which no notice would be delivered. The wait ends as
        // soon as the bar shows, so the limit costs its full time only on failure.
        while (!Bar().isVisible() && !deadline.hasExpired()) {
            QTest::qWait(20);
        }
        return Bar().isVisible();
    }
    ReloadBar& Bar() const { return *form->FileChangedBar; }
    int BodyTop() const { return form->Panel1->y(); }
};

TEST_F(ReloadBarTest, AChangeOnDiskShowsTheBarAndNothingElseUntilReload) {
    Open(Tables(3));
    EXPECT_FALSE(Bar().isVisible());
    EXPECT_EQ(BodyTop(), 41) << "hidden, the bar takes no room";
    Select(3);
    const QStringList details = Memo();

    Tables(5).WriteTo(temp.Path());
    ASSERT_TRUE(BarShownWithin(5000));
    // Just the last part of the path, the file's name, is looked for in the message.
    EXPECT_TRUE(Bar().Message->text().contains(
        QString::fromStdString(temp.Path()).section(QDir::separator(), -1)))
        << Bar().Message->text().toStdString();
    EXPECT_GT(BodyTop(), 41) << "shown, it pushes the body down";
    EXPECT_EQ(form->Button1->geometry(), QRect(16, 8, 75, 25));
    // Nothing is read again by itself.
    EXPECT_EQ(form->TypeList->count(), 4);
    EXPECT_EQ(state.ChunkTable.size(), 3U);
    EXPECT_EQ(Memo(), details);

    Bar().Reload->click();
    // Five tables and the file's own row make 6, where the three tables before made 4.
    EXPECT_EQ(form->TypeList->count(), 6);
    EXPECT_EQ(form->TypeList->currentRow(), 3) << "the selected row stays selected";
    EXPECT_EQ(Memo(), details) << "and its chunk is shown again";
    EXPECT_FALSE(Bar().isVisible());
    // The bar is hidden at once, but the body moves back up only when the layout has run.
    QCoreApplication::processEvents();
    EXPECT_EQ(BodyTop(), 41);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(ReloadBarTest, AFileReplacedAsAWholeIsSeenAndARowBeyondTheNewListIsNotSelected) {
    Open(Tables(4));
    Select(4);
    // Saved the way editors save: a new file renamed over the old one.
    const std::string replacement = temp.Path() + ".new";
    Tables(2).WriteTo(replacement);
    // The path now names a different file, so watching has to follow the path and not the file
    // first opened.
    ASSERT_EQ(std::rename(replacement.c_str(), temp.Path().c_str()), 0);
    ASSERT_TRUE(BarShownWithin(5000));
    Bar().Reload->click();
    EXPECT_EQ(form->TypeList->count(), 3);
    // Row 4 was selected, but two tables leave rows 0 to 2, so nothing is selected rather than the
    // nearest row.
    EXPECT_EQ(form->TypeList->currentRow(), -1);
    EXPECT_FALSE(Bar().isVisible());

    // The new file is watched in its turn.
    Tables(1).WriteTo(temp.Path());
    ASSERT_TRUE(BarShownWithin(5000));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(ReloadBarTest, AReloadThatFailsKeepsTheBarAndOpeningAnotherFileHidesIt) {
    Open(Tables(2));
    // Deleting the file counts as a change too, and it makes the reload fail.
    ASSERT_EQ(std::remove(temp.Path().c_str()), 0);
    ASSERT_TRUE(BarShownWithin(5000));
    Bar().Reload->click();
    EXPECT_EQ(errors.size(), 1) << "the missing file is reported";
    EXPECT_TRUE(Bar().isVisible());
    EXPECT_EQ(form->TypeList->count(), 3) << "the list read before stays";

    QTemporaryDir folder;
    const std::string other = folder.filePath("other.iff").toStdString();
    Tables(1).WriteTo(other);
    // The bar speaks of the file that was open, so it has to go once another one is.
    OpenPath(other);
    EXPECT_FALSE(Bar().isVisible());
}

} // namespace
