/*
 * Checks the list of recently opened files, first by itself and then through the menu beside Open.
 * The list tests feed paths and saved settings to RecentFiles and compare the whole order, so a
 * wrong limit, a kept repeat or a misplaced entry shows. The menu tests open real files from a
 * temporary folder, click the arrow, and read or choose the entries that drop down. Opening a file
 * is what fills the list, so the order in which a test opens its files decides the order it
 * expects.
 */
#include "FormFixture.h"

#include "viewer/RecentFiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QToolButton>

namespace {

using testkit::IffWriter;

QString Numbered(int i) {
    return QStringLiteral("/files/%1.iff").arg(i);
}

TEST(RecentFilesListTest, NewestFirstTenAtMostAndARepeatMovesUp) {
    RecentFiles recent;
    for (int i = 1; i <= 12; ++i) {
        recent.Add(Numbered(i));
    }
    QStringList expected;
    // Twelve paths go in and ten stay: 12 down to 3, with 1 and 2, the oldest, dropped.
    for (int i = 12; i >= 3; --i) {
        expected << Numbered(i);
    }
    EXPECT_EQ(recent.Paths(), expected);

    // A repeat moves to the front and pushes nothing out: the list becomes 5, 12, 11 and so on
    // down to 3, still ten long.
    recent.Add(Numbered(5));
    expected.removeAll(Numbered(5));
    expected.prepend(Numbered(5));
    EXPECT_EQ(recent.Paths(), expected);
    // Another spelling of a listed path is the same entry.
    recent.Add(QStringLiteral("/files/./sub/../7.iff"));
    // Without "." and "sub/.." the path is /files/7.iff, which is already listed, so that entry
    // moves up and no eleventh is made.
    expected.removeAll(Numbered(7));
    expected.prepend(Numbered(7));
    EXPECT_EQ(recent.Paths(), expected);
    // A relative path is kept as the absolute path it names now.
    recent.Add(QStringLiteral("here.iff"));
    EXPECT_EQ(recent.Paths().constFirst(), QDir::current().absoluteFilePath("here.iff"));
    // The list was full, so here.iff has pushed out the last entry, /files/3.iff.
    EXPECT_EQ(recent.Paths().size(), RecentFiles::Capacity);
}

TEST(RecentFilesListTest, WhatSettingsHoldBecomesDistinctAbsolutePathsTenAtMost) {
    QStringList many;
    for (int i = 1; i <= 14; ++i) {
        // Each path is saved twice in a row. Repeats have to go before the limit is applied:
        // cutting the 28 entries to ten first would leave just 1 to 5, not 1 to 10.
        many << Numbered(i) << Numbered(i);
    }
    QStringList firstTen;
    for (int i = 1; i <= 10; ++i) {
        firstTen << Numbered(i);
    }
    const struct {
        const char* name;
        QVariant saved;
        QStringList loaded;
    } cases[] = {
        {"nothing", QVariant(), {}},
        {"one path", Numbered(1), {Numbered(1)}},
        {"repeats beyond ten", many, firstTen},
        {"empty and relative entries",
         QStringList{"", "a.iff", Numbered(2), "../b"},
         {Numbered(2)}},
        {"a number", 42, {}},
        {"bytes", QByteArray("/files/1.iff"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        // The settings live in a file of their own in a temporary folder, so neither the user's
        // settings nor the case before can reach this one.
        QSettings settings(home.filePath("settings.conf"), QSettings::NativeFormat);
        settings.setValue("recent/files", c.saved);
        RecentFiles recent;
        // The list is not empty when it is loaded. Path 99 must be gone afterwards, which shows
        // that Load replaces the entries and does not add to them.
        recent.Add(Numbered(99));
        recent.Load(settings);
        EXPECT_EQ(recent.Paths(), c.loaded);
    }
}

// The menu as the user sees it when the arrow beside Open is clicked.
class RecentMenuTest : public FormFixture {
protected:
    struct Entry {
        QString Text;
        bool Enabled;
    };
    // Opens the menu, reads its entries and chooses the one with `choose`'s text, if any.
    std::vector<Entry> OpenMenu(const QString& choose = QString()) {
        // The click has to return with the menu still open, as popup() allows. A menu run with
        // exec() would keep the test waiting here until someone closed it.
        QTest::mouseClick(form->RecentButton, Qt::LeftButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        std::vector<Entry> entries;
        if (menu == nullptr) {
            ADD_FAILURE() << "no menu dropped down";
            return entries;
        }
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            entries.push_back({action->text(), action->isEnabled()});
            if (action->text() == choose) {
                chosen = action;
            }
        }
        // The texts are copied and the menu closed before the action runs, so opening a file from
        // it meets no open popup, and the entries returned are those from before the choice.
        menu->close();
        if (chosen != nullptr) {
            chosen->trigger();
        }
        return entries;
    }
    QString Write(const QString& name, int chunks) const {
        IffWriter file;
        for (int i = 1; i <= chunks; ++i) {
            file.Chunk("STR#", static_cast<std::uint32_t>(i), "strings", testkit::Bytes{0, 0});
        }
        const QString path = folder.filePath(name);
        file.WriteTo(path.toStdString());
        return path;
    }
    QTemporaryDir folder;
};

TEST_F(RecentMenuTest, TheArrowBesideOpenMovesNothingAndStaysOutOfTheTabOrder) {
    EXPECT_EQ(form->RecentButton->parentWidget(), form->Panel3);
    // Open ends at x = 90 and the arrow starts at 92, which leaves one free column between them.
    EXPECT_EQ(form->RecentButton->geometry(), QRect(92, 8, 13, 25));
    EXPECT_EQ(form->Button1->geometry(), QRect(16, 8, 75, 25));
    EXPECT_EQ(form->Button1->text(), "Open");
    EXPECT_EQ(form->RecentButton->focusPolicy(), Qt::NoFocus);
}

TEST_F(RecentMenuTest, ListsOpenedFilesNewestFirstGreysMissingOnesAndOpensAChosenOne) {
    form->show();
    const auto empty = OpenMenu();
    ASSERT_EQ(empty.size(), 1U);
    EXPECT_EQ(empty[0].Text, "No recent files");
    EXPECT_FALSE(empty[0].Enabled);

    const QString one = Write("one.iff", 1);
    const QString two = Write("two & more.iff", 2);
    const QString gone = Write("gone.iff", 3);
    // The first file is opened again at the end, so the order is one, gone, two and not simply the
    // reverse of the first three.
    for (const QString& path : {one, two, gone, one}) {
        OpenPath(path.toStdString());
    }
    ASSERT_TRUE(QFile::remove(gone));
    const auto entries = OpenMenu();
    ASSERT_EQ(entries.size(), 3U);
    EXPECT_EQ(entries[0].Text, one);
    EXPECT_TRUE(entries[0].Enabled);
    EXPECT_EQ(entries[1].Text, QString(gone));
    EXPECT_FALSE(entries[1].Enabled) << "a missing file is greyed, with its path";
    // A single & in an action's text marks the shortcut letter and is not drawn, so the menu
    // doubles it to show the path as it is. The window title below takes the path unchanged.
    EXPECT_EQ(entries[2].Text, QString(two).replace("&", "&&"));
    EXPECT_TRUE(entries[2].Enabled);

    // Choosing an entry opens it as Open would, and moves it to the top.
    OpenMenu(entries[2].Text);
    EXPECT_EQ(form->windowTitle(), two + " - Chunkscope");
    // Two chunks and the row of the file itself.
    EXPECT_EQ(form->TypeList->count(), 3);
    EXPECT_EQ(form->Recent.Paths().constFirst(), two);
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(RecentMenuTest, OnlyFilesThatOpenAreRemembered) {
    const QString notIff = folder.filePath("notes.txt");
    QFile text(notIff);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an IFF file at all, but long enough to have a header of 64 bytes....");
    text.close();
    OpenPath(notIff.toStdString());
    OpenPath(folder.filePath("absent.iff").toStdString());
    EXPECT_TRUE(form->Recent.Paths().isEmpty());
    // Neither path is remembered, yet just one error is reported: a file that is there but is no
    // IFF file adds none.
    EXPECT_EQ(errors.size(), 1) << "the absent file says so";
}

} // namespace
