// The hex view's commands: the keys, copying, the context menu, finding and going to an
// offset.
#include "platform/HexView.h"

#include "iff/Windows1252.h"
#include "objects/FieldText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>
#include <functional>

// The empty return at the end is reached only by a value outside CopyFormat. The switch has no
// default case, so a compiler can warn when a new format is added but not written here.
QString THexView::SelectionText(CopyFormat format) const {
    const auto bytes = dump_.Range(SelectionStart(), SelectionLength());
    switch (format) {
    case CopyFormat::Hex:
        return QString::fromStdString(HexBytes(bytes));
    case CopyFormat::Text:
        // The conversion to UTF-8 comes last because fromStdString reads its input as UTF-8.
        return QString::fromStdString(Windows1252ToUtf8(ShownText(bytes)));
    case CopyFormat::CArray:
        return QString::fromStdString(CArrayText(bytes));
    }
    return {};
}

void THexView::CopySelection(CopyFormat format) const {
    // Without this test a copy with nothing selected would wipe what the clipboard already holds.
    if (SelectionLength() > 0) {
        QApplication::clipboard()->setText(SelectionText(format));
    }
}

// The menu has two owners, the returned pointer and the view as its Qt parent. The caller must let
// the pointer go while the view still lives, since the view deletes any children it has left.
std::unique_ptr<QMenu> THexView::CreateContextMenu() {
    auto menu = std::make_unique<QMenu>(this);
    // Captures the local `menu` by reference, so it must not outlive this function. The commands
    // passed in capture only the view. The action is returned so that the copy entries can be
    // switched off in the same statement.
    const auto add = [this, &menu](const QString& caption, const QKeySequence& keys,
                                   const std::function<void()>& command) {
        QAction* action = menu->addAction(caption);
        action->setShortcut(keys);
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    const bool selected = SelectionLength() > 0;
    add(QStringLiteral("Copy as Hex"), QKeySequence::Copy, [this] {
        CopySelection(CopyFormat::Hex);
    })->setEnabled(selected);
    add(QStringLiteral("Copy as Text"), {}, [this] {
        CopySelection(CopyFormat::Text);
    })->setEnabled(selected);
    add(QStringLiteral("Copy as C Array"), {}, [this] {
        CopySelection(CopyFormat::CArray);
    })->setEnabled(selected);
    menu->addSeparator();
    // The end given is one past the last byte and Select cuts it back: for 32 bytes, Select(0, 32)
    // ends at byte 31.
    add(QStringLiteral("Select All"), QKeySequence::SelectAll, [this] { Select(0, dump_.Size()); });
    add(QStringLiteral("Find..."), QKeySequence::Find,
        [this] { OpenFindBar(THexFindBar::Mode::Find); });
    add(QStringLiteral("Go to Offset..."), QKeySequence(Qt::CTRL | Qt::Key_G),
        [this] { OpenFindBar(THexFindBar::Mode::GoTo); });
    return menu;
}

void THexView::contextMenuEvent(QContextMenuEvent* event) {
    // exec returns only once the menu has closed, and the temporary pointer keeps the menu alive
    // until then.
    CreateContextMenu()->exec(event->globalPos());
}

void THexView::FindNext(const std::vector<std::uint8_t>& needle, bool ignoreCase,
                        SearchDirection direction) {
    // From the byte after the selection's start, so the next search moves on.
    const std::size_t start = anchor_ ? SelectionStart() : cursor_;
    // With bytes 10 to 13 selected, a forward search starts at 11, so a match overlapping the
    // selection can still be found, and a backward one passes 10. Without a selection the cursor's
    // own byte is the start. With only the last byte selected, `from` equals the body's size,
    // which FindBytes has to accept.
    const std::size_t from = anchor_ && direction == SearchDirection::Forward ? start + 1 : start;
    const auto hit = FindBytes(dump_.Range(0, dump_.Size()), needle, from, direction, ignoreCase);
    if (!hit) {
        findBar_->SetMessage(QStringLiteral("Not found"));
        return;
    }
    // An ordinary hit sets an empty message, which clears a "Not found" left by an earlier search.
    findBar_->SetMessage(hit->Wrapped ? direction == SearchDirection::Forward
                                            ? QStringLiteral("From the start")
                                            : QStringLiteral("From the end")
                                      : QString());
    // Select includes both ends, hence the minus one: a hit at 10 for 4 bytes selects 10 to 13.
    // This counts on the needle of a hit having at least one byte.
    Select(hit->Offset, hit->Offset + needle.size() - 1);
    ScrollToByte(hit->Offset);
}

void THexView::GoToOffset(std::uint64_t offset) {
    // Compared at 64 bits, before the cast to size_t below, so a huge offset cannot be cut down to
    // one that seems valid. An empty body always ends here, and the box stays open for another
    // try.
    if (offset >= dump_.Size()) {
        // The message gives the last valid offset, not the size: for 256 bytes that is 255,
        // written in hex.
        findBar_->SetMessage(
            dump_.Size() == 0
                ? QStringLiteral("The chunk is empty")
                : QStringLiteral("Past the end, at %1")
                      .arg(QString::fromStdString(HexDigits(dump_.Size() - 1, OffsetCells()))));
        return;
    }
    const auto index = static_cast<std::size_t>(offset);
    Select(index, index);
    ScrollToByte(index);
    findBar_->hide();
    PlaceFindBar();
    // Hands the keys back to the view, so the arrows move on from the byte just reached.
    setFocus(Qt::OtherFocusReason);
}

void THexView::OpenFindBar(THexFindBar::Mode mode) {
    findBar_->Open(mode);
    PlaceFindBar();
}

// Keep this in step with keyPressEvent: a key accepted here no longer reaches the window's
// shortcuts, so one that is not handled there would do nothing. The movement keys count with any
// modifier, as only the key itself is compared.
bool THexView::IsViewKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return key.matches(QKeySequence::Copy) || key.matches(QKeySequence::SelectAll) ||
               key.matches(QKeySequence::Find) || key.matches(QKeySequence::FindNext) ||
               key.matches(QKeySequence::FindPrevious) ||
               key.keyCombination() == (Qt::CTRL | Qt::Key_G);
    }
}

bool THexView::event(QEvent* event) {
    // Qt sends ShortcutOverride before it tries the shortcuts. Accepting it makes the key arrive
    // as an ordinary press in keyPressEvent.
    if (event->type() == QEvent::ShortcutOverride && IsViewKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void THexView::keyPressEvent(QKeyEvent* event) {
    // Signed arithmetic lets a step go below zero, and MoveCursor then clamps it: Up from byte 5
    // with 16 to a row gives -11, which becomes byte 0.
    const auto at = static_cast<std::int64_t>(cursor_);
    const auto row = static_cast<std::int64_t>(bytesPerRow_);
    const auto page = row * static_cast<std::int64_t>(VisibleRowCount());
    const bool extend = (event->modifiers() & Qt::ShiftModifier) != 0;
    const bool toEnds = (event->modifiers() & Qt::ControlModifier) != 0;
    const auto last = static_cast<std::int64_t>(dump_.Size()) - 1;
    switch (event->key()) {
    case Qt::Key_Left:
        return MoveCursor(at - 1, extend);
    case Qt::Key_Right:
        return MoveCursor(at + 1, extend);
    case Qt::Key_Up:
        return MoveCursor(at - row, extend);
    case Qt::Key_Down:
        return MoveCursor(at + row, extend);
    case Qt::Key_PageUp:
        return MoveCursor(at - page, extend);
    case Qt::Key_PageDown:
        return MoveCursor(at + page, extend);
    case Qt::Key_Home:
        // With 16 to a row and the cursor at 21, Home gives 21 - 5 = 16 and End gives 16 + 15 =
        // 31. In a short last row End overshoots and is clamped to the last byte.
        return MoveCursor(toEnds ? 0 : at - at % row, extend);
    case Qt::Key_End:
        return MoveCursor(toEnds ? last : at - at % row + row - 1, extend);
    default:
        break;
    }
    if (event->matches(QKeySequence::Copy)) {
        CopySelection(CopyFormat::Hex);
    } else if (event->matches(QKeySequence::SelectAll)) {
        Select(0, dump_.Size());
    } else if (event->matches(QKeySequence::Find)) {
        OpenFindBar(THexFindBar::Mode::Find);
    } else if (event->keyCombination() == (Qt::CTRL | Qt::Key_G)) {
        // Tested ahead of FindNext because Qt counts Ctrl+G among the standard Find Next keys on
        // some platforms.
        OpenFindBar(THexFindBar::Mode::GoTo);
    } else if (event->matches(QKeySequence::FindNext)) {
        findBar_->Find(SearchDirection::Forward);
    } else if (event->matches(QKeySequence::FindPrevious)) {
        findBar_->Find(SearchDirection::Backward);
    } else {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void THexView::MoveCursor(std::int64_t index, bool extend) {
    // In an empty body `last` would be -1, and std::clamp must not be given an upper bound below
    // the lower one.
    if (dump_.Size() == 0) {
        return;
    }
    const auto last = static_cast<std::int64_t>(dump_.Size()) - 1;
    const auto to = static_cast<std::size_t>(std::clamp<std::int64_t>(index, 0, last));
    // Extending keeps the anchor, or starts from the cursor when there is none; a plain move
    // selects just the target. From anchor 4 and cursor 7, Shift+Right selects 4 to 8 and Right
    // selects 8 alone.
    const std::size_t from = extend && anchor_ ? *anchor_ : extend ? cursor_ : to;
    Select(from, to);
    ScrollToByte(to);
}

// Scrolls no further than needed: a row above the view becomes the top one, a row below it the
// bottom one. With 10 rows shown from row 0, row 12 scrolls to 12 - 10 + 1 = 3, so rows 3 to 12
// show.
void THexView::ScrollToByte(std::size_t index) {
    const std::size_t row = index / bytesPerRow_;
    const std::size_t first = FirstVisibleRow();
    const std::size_t rows = VisibleRowCount();
    if (row < first) {
        ScrollToRow(row);
    } else if (row >= first + rows) {
        ScrollToRow(row - rows + 1);
    }
}
