/*
 * Checks that a list of paths becomes a set of windows. NewViewerStates makes one state for each
 * path, or a single one for an empty list; ViewerWindows takes those states with the same paths,
 * and ShowAndOpen puts the forms on screen and loads the files. The states are declared before the
 * windows and so outlive them.
 */
#include "FormFixture.h"

#include "viewer/ViewerWindows.h"

#include <QTest>

namespace {

using ViewerWindowsTest = FormFixture;

// Each file given opens in a window of its own, one process; a file that cannot be opened
// says so and the others still open.
TEST_F(ViewerWindowsTest, EachFileOpensInAWindowOfItsOwn) {
    testkit::TempFile first;
    testkit::TempFile second;
    testkit::IffWriter().Chunk("STR#", 1, "one", testkit::Bytes(2, 0)).WriteTo(first.Path());
    testkit::IffWriter()
        .Chunk("STR#", 1, "one", testkit::Bytes(2, 0))
        .Chunk("STR#", 2, "two", testkit::Bytes(2, 0))
        .WriteTo(second.Path());
    const QStringList files = {QString::fromStdString(first.Path()),
                               QString::fromStdString(second.Path()),
                               QStringLiteral("/nonexistent/three.iff")};
    const auto states = NewViewerStates(files);
    ASSERT_EQ(states.size(), 3U);
    ViewerWindows windows(states, files);
    windows.ShowAndOpen();
    const auto& forms = windows.Forms();
    ASSERT_EQ(forms.size(), 3U);
    for (std::size_t i = 0; i < forms.size(); ++i) {
        EXPECT_TRUE(forms[i]->isVisible());
        if (i > 0) {
            // Each window sits 24 pixels right of and below the one before, so the third is 48
            // from the first.
            EXPECT_EQ(forms[i]->pos(), forms[i - 1]->pos() + QPoint(24, 24)) << i;
        }
    }
    EXPECT_EQ(forms[0]->windowTitle(), files[0] + " - Chunkscope");
    // The list has one row more than the file has chunks: 2 for one chunk, 3 for two.
    EXPECT_EQ(forms[0]->TypeList->count(), 2);
    EXPECT_EQ(forms[1]->windowTitle(), files[1] + " - Chunkscope");
    EXPECT_EQ(forms[1]->TypeList->count(), 3);
    EXPECT_EQ(forms[2]->windowTitle(), "Chunkscope");
    EXPECT_EQ(errors.size(), 1) << "the file that cannot be opened says so";
}

TEST_F(ViewerWindowsTest, WithoutAFileOneEmptyWindow) {
    const auto states = NewViewerStates({});
    ViewerWindows windows(states, {});
    windows.ShowAndOpen();
    ASSERT_EQ(windows.Forms().size(), 1U);
    EXPECT_EQ(windows.Forms()[0]->windowTitle(), "Chunkscope");
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
