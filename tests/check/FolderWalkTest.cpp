#include "check/FolderWalk.h"
#include "testkit/IffWriter.h"
#include "testkit/NamedPipe.h"
#include "testkit/TempFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

namespace fs = std::filesystem;

// A folder with a file, a pipe, a link to a file, a dangling link and a link back to the top.
class FolderWalkTest : public ::testing::Test {
protected:
    FolderWalkTest() {
        fs::create_directories(Root() / "b/c");
        testkit::WriteFile((Root() / "a.iff").string(), {1});
        testkit::WriteFile((Root() / "b/c/d.iff").string(), {2});
        fs::create_symlink(Root() / "a.iff", Root() / "b/link.iff");
        fs::create_symlink(Root() / "missing", Root() / "b/dangling.iff");
        fs::create_directory_symlink(Root(), Root() / "b/loop");
        pipe = std::make_unique<testkit::NamedPipe>((Root() / "pipe.iff").string());
    }
    [[nodiscard]] fs::path Root() const { return fs::path(temp.Path()); }

    testkit::TempFile temp{""};
    std::unique_ptr<testkit::NamedPipe> pipe;
};

TEST_F(FolderWalkTest, FindsEveryFileAndPipeButFollowsNoLinkToAFolder) {
    const FolderWalk walk = WalkFolder(Root(), [] { return true; });
    EXPECT_EQ(walk.Files, (std::vector{Root() / "a.iff", Root() / "b/c/d.iff",
                                       Root() / "b/link.iff", Root() / "pipe.iff"}));
    EXPECT_FALSE(walk.Full);
    EXPECT_FALSE(walk.Cancelled);
    EXPECT_TRUE(walk.Unreadable.empty());
}

TEST_F(FolderWalkTest, StopsAtTheLimitsOrWhenCancelled) {
    // Folders count as paths too: the top holds three, so a budget of four ends inside b.
    FolderLimits limits;
    limits.Files = 4;
    const FolderWalk few = WalkFolder(
        Root(), [] { return true; }, limits);
    EXPECT_TRUE(few.Full);
    EXPECT_LE(few.Files.size(), 3U);
    limits = {};
    limits.PathBytes = static_cast<std::int64_t>((Root() / "a.iff").native().size());
    EXPECT_TRUE(WalkFolder(
                    Root(), [] { return true; }, limits)
                    .Full);

    int asked = 0;
    const FolderWalk stopped = WalkFolder(Root(), [&asked] { return ++asked < 2; });
    EXPECT_TRUE(stopped.Cancelled);
    EXPECT_EQ(asked, 2);
}

} // namespace
