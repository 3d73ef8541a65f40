/*
 * Drives the window by keyboard and checks which handler each shortcut reaches. Press sends keys
 * to the form itself, and DialogAfter turns the file dialogs recorded by the fixture into a yes or
 * no answer for a single key press. ShowActive has to come before any key is sent, while the focus
 * decides the outcome in the Ctrl+F tests. The last test needs no window and checks only the text
 * of the about box.
 */
#include "FormFixture.h"

#include "platform/HexView.h"
#include "testkit/BmpWriter.h"
#include "testkit/TableWriter.h"
#include "viewer/AboutBox.h"
#include "viewer/WindowSettings.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>

namespace {

using testkit::BmpBody;
using testkit::BmpPattern;
using testkit::IffWriter;

const QString OpenTitle = QStringLiteral("Open IFF File");
const QString SaveTitle = QStringLiteral("Save Type to File");
// The prescribed bitmap filter first, then PNG.
const QString BitmapFilter =
    QStringLiteral("Windows/OS2 Bitmap (*.bmp)|*.bmp|PNG Image (*.png)|*.png");
const QString DataFilter = QStringLiteral("All Files (*.*)|*.*");

class ShortcutsTest : public FormFixture {
protected:
    // Shortcuts reach only the active window.
    void ShowActive() {
        form->show();
        form->activateWindow();
        // A fatal assertion leaves only the function it stands in, which must return void for
        // that; the calling test itself goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void Press(QKeySequence keys) {
        // Only the first combination of the sequence is sent, which is enough for shortcuts of a
        // single chord.
        const QKeyCombination key = keys[0];
        QTest::keyClick(form.get(), key.key(), key.keyboardModifiers());
    }
    // The dialog the shortcut asked for, or none: each answer is a Cancel.
    std::optional<DialogRequest> DialogAfter(QKeySequence keys) {
        // Without this a dialog from an earlier key press would be taken for an answer to this
        // one.
        requests.clear();
        Press(keys);
        return requests.empty() ? std::nullopt : std::optional(requests.back());
    }
    // A file whose second chunk is a bitmap, so Save Bitmap can show.
    void OpenWithBitmap() {
        IffWriter file;
        file.Chunk("STR#", 1, "strings", testkit::CountedStringTable({"a"}));
        file.Chunk("BMP_", 2, "picture", BmpBody(BmpPattern(4, 4, 8)));
        Open(file);
    }
    // Looks the box up by object name among the form's children, and gives null as long as none
    // has been created.
    QMessageBox* AboutBox() const { return form->findChild<QMessageBox*>("AboutBox"); }
};

TEST_F(ShortcutsTest, EachButtonsShortcutRunsItsHandlerOnlyWhileItCanBeClicked) {
    ShowActive();
    const QKeySequence saveData(Qt::CTRL | Qt::Key_S);
    const QKeySequence saveBitmap(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    // Nothing open: Save Data to File is disabled and Save Bitmap hidden.
    EXPECT_FALSE(DialogAfter(saveData));
    EXPECT_FALSE(DialogAfter(saveBitmap));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();

    // The dialog is cancelled, so this proves that the shortcut works but leaves the form without
    // a file.
    const auto open = DialogAfter(QKeySequence(Qt::CTRL | Qt::Key_O));
    ASSERT_TRUE(open);
    EXPECT_EQ(open->Title, OpenTitle);
    EXPECT_FALSE(open->Save);

    OpenWithBitmap();
    Select(1); // a string table: data can be saved, there is no picture
    ASSERT_TRUE(form->Button2->isEnabled());
    const auto data = DialogAfter(saveData);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Title, SaveTitle);
    EXPECT_EQ(data->Filter, DataFilter);
    // The proposed name is made of label, type and resource ID: "strings", "STR#" and 1, with .bin
    // for raw data. The bitmap below follows the same pattern with .bmp.
    EXPECT_EQ(data->FileName, "strings STR# 1.bin");
    EXPECT_FALSE(DialogAfter(saveBitmap));

    Select(2);
    ASSERT_TRUE(form->SaveBmp->isVisibleTo(form.get()));
    const auto bitmap = DialogAfter(saveBitmap);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Filter, BitmapFilter);
    EXPECT_EQ(bitmap->FileName, "picture BMP_ 2.bmp");

    // Going back to row 0 shows that the shortcut follows the button's present state and does not
    // stay enabled once a chunk has been selected.
    Select(0); // the file entry: nothing to save as data again
    EXPECT_FALSE(form->Button2->isEnabled());
    EXPECT_FALSE(DialogAfter(saveData));
    EXPECT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
}

TEST_F(ShortcutsTest, ControlQClosesTheWindowAlsoFromTheAboutBox) {
    ShowActive();
    Press(QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_FALSE(form->isVisible());

    // Closing has only hidden the form, so the same object can be shown again for the second half.
    ShowActive();
    Press(QKeySequence(Qt::Key_F1));
    QMessageBox* box = AboutBox();
    ASSERT_NE(box, nullptr);
    // The box is a window of its own. It must be the active one here, as the point is that Ctrl+Q
    // pressed in it still closes the main window.
    box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(box));
    const QKeyCombination quit(Qt::CTRL | Qt::Key_Q);
    QTest::keyClick(box, quit.key(), quit.keyboardModifiers());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ShortcutsTest, ControlFGoesToTheArchiveFilterWhereItShowsElseToTheListsOwn) {
    ShowActive();
    // The panel owns the edit as its Qt parent, and the form is merely pointed at it through
    // ListFilter.
    auto* filter = new QLineEdit(QStringLiteral("STR#"), form->Panel1);
    filter->show();
    form->ListFilter = filter;
    // Focus starts on the list, so finding it in the filter afterwards proves that the shortcut
    // moved it.
    form->TypeList->setFocus();
    Press(QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_TRUE(filter->hasFocus());
    // The old text is selected as well, so typing replaces it.
    EXPECT_EQ(filter->selectedText(), "STR#");
    EXPECT_FALSE(form->TypeList->Filter->isVisible());

    // Focus leaves the filter before it is hidden, since Qt passes the focus on by itself when a
    // focused widget disappears.
    form->TypeList->setFocus();
    filter->hide();
    Press(QKeySequence(Qt::CTRL | Qt::Key_F));
    EXPECT_TRUE(form->TypeList->Filter->hasFocus()) << "a hidden filter is not there to type into";
}

// In the hex view Ctrl+F is its own find, wherever else the window's filter is. The keys go
// to the focus, as the window system sends them.
TEST_F(ShortcutsTest, ControlFInTheHexViewFindsInItsBytes) {
    IffWriter file;
    file.Chunk("XXXX", 1, "unknown", testkit::Bytes{'a', 'b', 'c'});
    Open(file);
    ShowActive();
    auto* filter = new QLineEdit(form->Panel1);
    filter->show();
    form->ListFilter = filter;
    Select(1);
    ASSERT_TRUE(form->HexPreview->isVisible());
    const auto controlF = [] {
        // Unlike Press, this sends the key to whatever has the focus. Sent to the form it would
        // pass the hex view by, so each call needs a focused widget first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    };
    form->HexPreview->setFocus();
    controlF();
    EXPECT_TRUE(form->HexPreview->FindBar()->isVisible());
    EXPECT_TRUE(form->HexPreview->FindBar()->Edit->hasFocus());
    // Pressed again with the focus already in the find box, the key must not escape to the
    // window's filter.
    controlF();
    EXPECT_TRUE(form->HexPreview->FindBar()->Edit->hasFocus()) << "the find box keeps it";
    form->TypeList->setFocus();
    controlF();
    EXPECT_TRUE(filter->hasFocus()) << "elsewhere the window's filter";
}

TEST_F(ShortcutsTest, F1ShowsOneAboutBoxWithTheVersionWhatIsReadAndTheSettingsFile) {
    ShowActive();
    Press(QKeySequence(Qt::Key_F1));
    QMessageBox* box = AboutBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    // With no modal widget active, the box does not block the main window, which is why F1 can be
    // pressed there again below.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the window stays usable beside it";
    const QString text = box->text();
    EXPECT_FALSE(ProgramVersion().isEmpty());
    EXPECT_TRUE(text.contains("Chunkscope " + ProgramVersion())) << text.toStdString();
    EXPECT_TRUE(text.contains("IFF 2.5")) << text.toStdString();
    const QString settingsFile = WindowSettings().fileName();
    // The settings must lie in the fixture's own directory, or the test would be working with the
    // settings of whoever runs it.
    EXPECT_TRUE(settingsFile.startsWith(settingsHome.path())) << settingsFile.toStdString();
    // The box's text is markup, so the path is compared in its escaped form.
    EXPECT_TRUE(text.contains(settingsFile.toHtmlEscaped())) << text.toStdString();
    for (const char* key :
         {"Ctrl+O", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+F", "Ctrl+B", "Ctrl+Q", "F1"}) {
        EXPECT_TRUE(text.contains(key)) << key;
    }
    Press(QKeySequence(Qt::Key_F1));
    EXPECT_EQ(form->findChildren<QMessageBox*>().size(), 1) << "F1 again shows the same box";
}

TEST(AboutTextTest, TheSettingsPathIsShownAsTextNotMarkup) {
    // The path holds all three characters that matter in markup: a<b>&c has to come out as
    // a&lt;b&gt;&amp;c, or the box would read <b> as a tag and drop it from the path.
    const QString text = AboutText(QStringLiteral("/home/a<b>&c/Chunkscope/chunkscope.conf"));
    EXPECT_TRUE(text.contains("/home/a&lt;b&gt;&amp;c/Chunkscope/chunkscope.conf"))
        << text.toStdString();
}

} // namespace
