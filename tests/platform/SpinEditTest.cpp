#include "platform/SpinEdit.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct SpinEditCase {
    const char* name;
    int min;
    int max;
    QString text;       // the text before the action
    const char* action; // "value", "set", "up", "down", "type"
    int argument;       // for "set"; for "type" the text is `typed`
    QString typed;
    int expectedValue; // Value() afterwards (or the read for "value")
    QString expectedText;
    int expectedChanges; // change events raised by the action
};

TEST(TCSpinEdit, FollowsTheRulesTheHandlersRelyOn) {
    const std::vector<SpinEditCase> cases = {
        {"reading a number", 1, 5, "3", "value", 0, "", 3, "3", 0},
        {"reading beyond the bounds returns it as typed", 1, 5, "9", "value", 0, "", 9, "9", 0},
        {"reading a non-number puts the minimum", 1, 5, "abc", "value", 0, "", 1, "1", 1},
        {"reading an empty text puts the minimum", 2, 5, "", "value", 0, "", 2, "2", 1},
        {"setting clamps to the maximum", 1, 5, "3", "set", 9, "", 5, "5", 1},
        {"setting clamps to the minimum", 1, 5, "3", "set", -4, "", 1, "1", 1},
        {"equal bounds do not clamp", 1, 1, "1", "set", 7, "", 7, "7", 1},
        {"minimum above maximum ends at the minimum", 1, 0, "3", "set", 1, "", 1, "1", 1},
        {"the same text raises nothing", 1, 5, "3", "set", 3, "", 3, "3", 0},
        {"up steps by one", 1, 5, "3", "up", 0, "", 4, "4", 1},
        {"up stops at the maximum", 1, 5, "5", "up", 0, "", 5, "5", 0},
        {"down stops at the minimum", 1, 5, "1", "down", 0, "", 1, "1", 0},
        {"up with equal bounds writes 2", 1, 1, "1", "up", 0, "", 2, "2", 1},
        {"up stops at the largest integer", 1, 1, "2147483647", "up", 0, "", 2147483647,
         "2147483647", 0},
        {"down stops at the smallest integer", 1, 1, "-2147483648", "down", 0, "", -2147483647 - 1,
         "-2147483648", 0},
        {"reading past the integer range puts the minimum", 1, 5, "99999999999", "value", 0, "", 1,
         "1", 1},
        {"typing raises one change per edit", 1, 5, "3", "type", 0, "9", 9, "9", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCSpinEdit spin;
        spin.SetMinValue(c.min);
        spin.SetMaxValue(c.max);
        spin.SetText(c.text);
        int changes = 0;
        spin.OnChange = [&] { ++changes; };
        const std::string action = c.action;
        int read = 0;
        if (action == "value") {
            read = spin.Value();
        } else if (action == "set") {
            spin.SetValue(c.argument);
        } else if (action == "up") {
            spin.StepUp();
        } else if (action == "down") {
            spin.StepDown();
        } else {
            spin.Editor()->selectAll();
            QTest::keyClicks(spin.Editor(), c.typed);
        }
        EXPECT_EQ(spin.Text(), c.expectedText);
        EXPECT_EQ(changes, c.expectedChanges);
        if (action == "value") {
            EXPECT_EQ(read, c.expectedValue);
        }
    }
}

TEST(TCSpinEdit, ChangeRunsNestedBeforeTheSetterReturns) {
    TCSpinEdit spin;
    spin.SetMaxValue(10);
    std::vector<QString> seen;
    spin.OnChange = [&] { seen.push_back(spin.Text()); };
    spin.SetValue(4);
    seen.push_back(QStringLiteral("after"));
    EXPECT_EQ(seen, (std::vector<QString>{"4", "after"}));
}

TEST(TCSpinEdit, SettingTheMaximumLeavesTheText) {
    TCSpinEdit spin;
    spin.SetText(QStringLiteral("7"));
    int changes = 0;
    spin.OnChange = [&] { ++changes; };
    spin.SetMaxValue(3);
    EXPECT_EQ(spin.Text(), "7");
    EXPECT_EQ(changes, 0);
}

} // namespace
