#include "archive/ExtractionPlan.h"
#include "archive/ExtractionName.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::vector<ExtractionTarget> Plan(const std::vector<std::string>& names) {
    std::vector<StoredEntryName> entries;
    for (std::size_t i = 0; i < names.size(); ++i) {
        entries.push_back({names[i], i});
    }
    return PlanExtraction(entries);
}

std::vector<std::string> Paths(const std::vector<ExtractionTarget>& targets) {
    std::vector<std::string> paths;
    for (const ExtractionTarget& target : targets) {
        paths.push_back(target.RelativePath);
    }
    return paths;
}

TEST(ExtractionPlan, EntriesThatWouldMeetGetANumberBeforeTheirExtension) {
    const struct {
        std::vector<std::string> Names;
        std::vector<std::string> Paths;
    } cases[] = {
        {{"a.iff", "b.iff"}, {"a.iff", "b.iff"}},
        {{"a.iff", "a.iff", "a.iff"}, {"a.iff", "a (2).iff", "a (3).iff"}},
        // Two names that sanitise to one, and letter case that some file systems ignore.
        {{"../a.iff", "a.iff", "A.IFF"}, {"a.iff", "a (2).iff", "A (3).IFF"}},
        {{"x/a.iff", "x\\a.iff"}, {"x/a.iff", "x/a (2).iff"}},
        // A number already taken by a stored name is passed over.
        {{"a (2).iff", "a.iff", "a.iff"}, {"a (2).iff", "a.iff", "a (3).iff"}},
        // A file may not take the name of a folder another entry needs, in either order.
        {{"dir", "dir/a.iff"}, {"dir (2)", "dir/a.iff"}},
        {{"Dir/a.iff", "dir"}, {"Dir/a.iff", "dir (2)"}},
        // No extension, or a dot only in a folder's name.
        {{"readme", "readme"}, {"readme", "readme (2)"}},
        {{"v1.0/readme", "v1.0/readme"}, {"v1.0/readme", "v1.0/readme (2)"}},
    };
    for (const auto& c : cases) {
        const auto targets = Plan(c.Names);
        EXPECT_EQ(Paths(targets), c.Paths);
        for (std::size_t i = 0; i < targets.size(); ++i) {
            EXPECT_EQ(targets[i].MadeUnique,
                      targets[i].RelativePath != SafeExtractionName(c.Names[i], i).RelativePath);
        }
    }
}

TEST(ExtractionPlan, RenamedAndNumberedEntriesAreMarked) {
    const auto targets = Plan({"C:\\games\\a.iff", "a.iff", "b.iff"});
    EXPECT_EQ(Paths(targets), (std::vector<std::string>{"games/a.iff", "a.iff", "b.iff"}));
    EXPECT_TRUE(targets[0].Renamed);
    EXPECT_FALSE(targets[0].MadeUnique);
    EXPECT_FALSE(targets[1].Renamed || targets[1].MadeUnique);
}

TEST(ExtractionPlan, ANumberedNameStaysWithinTheLongestPartAllowed) {
    // Names that fit, just (254 bytes); the accented letters take two bytes each in UTF-8, and
    // the name is cut between characters, never inside one.
    const struct {
        std::string Name;
        std::string Numbered;
    } cases[] = {
        {std::string(250, 'x') + ".iff", std::string(247, 'x') + " (2).iff"},
        {std::string(246, 'x') + "\xE9\xE9.iff", std::string(246, 'x') + " (2).iff"},
        {std::string(245, 'x') + "\xE9\xE9.iff", std::string(245, 'x') + "\xC3\xA9 (2).iff"},
    };
    for (const auto& c : cases) {
        const auto targets = Plan({c.Name, c.Name});
        ASSERT_EQ(targets.size(), 2U);
        EXPECT_EQ(targets[1].RelativePath, c.Numbered);
        EXPECT_LE(targets[1].RelativePath.size(), MaxPathPartBytes);
    }
    // Many entries of one name all get a path of their own.
    const auto many = Plan(std::vector<std::string>(50, "same.iff"));
    const auto paths = Paths(many);
    EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), 50U);
}

} // namespace
