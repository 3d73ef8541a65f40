#include "platform/SpinEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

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
        // Read after the changes are counted: every text left is a number, so reading it
        // raises nothing.
        EXPECT_EQ(action == "value" ? read : spin.Value(), c.expectedValue);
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

// Turns the mouse wheel over a widget by `notches` (positive: away from the user). Only a
// wheel event from the window system goes on to the parents of a widget that ignores it.
void TurnWheel(QWidget* widget, int notches) {
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(widget, &event);
}

struct InputCase {
    const char* name;
    QString text;                           // before
    std::function<void(TCSpinEdit&)> input; // what the user does
    QString expectedText;
    int expectedChanges;
};

// Up and Down, Page Up and Page Down (ten steps) and the wheel step as the arrows do: within
// the bounds, one change event per step.
TEST(TCSpinEdit, KeysAndTheWheelStepLikeTheArrows) {
    const auto key = [](Qt::Key k) {
        return [k](TCSpinEdit& spin) { QTest::keyClick(spin.Editor(), k); };
    };
    const auto wheel = [](int notches, bool overArrows) {
        return [notches, overArrows](TCSpinEdit& spin) {
            QWidget* target = overArrows ? spin.childAt(spin.width() - 3, 3) : spin.Editor();
            ASSERT_TRUE(overArrows == (qobject_cast<QToolButton*>(target) != nullptr));
            TurnWheel(target, notches);
        };
    };
    const std::vector<InputCase> cases = {
        {"up", "5", key(Qt::Key_Up), "6", 1},
        {"down", "5", key(Qt::Key_Down), "4", 1},
        {"up at the maximum", "20", key(Qt::Key_Up), "20", 0},
        {"down at the minimum", "1", key(Qt::Key_Down), "1", 0},
        {"page up", "5", key(Qt::Key_PageUp), "15", 1},
        {"page up stops at the maximum", "15", key(Qt::Key_PageUp), "20", 1},
        {"page down stops at the minimum", "5", key(Qt::Key_PageDown), "1", 1},
        {"page down", "18", key(Qt::Key_PageDown), "8", 1},
        {"wheel away", "5", wheel(1, false), "6", 1},
        {"wheel towards, two notches", "5", wheel(-2, false), "3", 2},
        {"wheel over the arrows", "5", wheel(1, true), "6", 1},
        {"wheel stops at the maximum", "19", wheel(3, false), "20", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TCSpinEdit spin;
        spin.resize(41, 22);
        spin.show(); // lays out the field and the arrows
        spin.SetMaxValue(20);
        spin.SetText(c.text);
        int changes = 0;
        spin.OnChange = [&] { ++changes; };
        c.input(spin);
        EXPECT_EQ(spin.Text(), c.expectedText);
        EXPECT_EQ(changes, c.expectedChanges);
    }
}

} // namespace
