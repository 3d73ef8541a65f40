/*
 * Turns what the user types into a byte needle or an offset and hands it to the OnFind or OnGoTo
 * callback; the search itself happens elsewhere. One line edit serves both modes, and Open
 * switches the caption and controls between them. Keys typed in the edit pass through eventFilter
 * first, which routes them to Submit, Open or Close. Input that can't be parsed leaves a message
 * in the bar and calls nothing.
 */
#include "platform/HexFindBar.h"

#include "iff/Windows1252.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <optional>

namespace {

// Each byte's character in the code page, to turn typed text back into the file's bytes.
const std::array<QChar, 256>& CodePage() {
    static const std::array<QChar, 256> characters = [] {
        std::array<QChar, 256> table{};
        for (std::size_t byte = 0; byte < table.size(); ++byte) {
            table[byte] =
                QString::fromStdString(Windows1252ToUtf8(std::string(1, static_cast<char>(byte))))
                    .at(0);
        }
        return table;
    }();
    return characters;
}

// The text as Windows-1252 bytes; nothing when a character has no byte there.
std::optional<std::vector<std::uint8_t>> CodePageBytes(const QString& text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const auto& table = CodePage();
        // The position in the table is the byte: 'A' is found at 65, giving 0x41. Characters
        // outside the basic plane arrive as two surrogates, neither of which is in the table, so
        // the whole text is refused.
        const auto* at = std::find(table.begin(), table.end(), c);
        if (at == table.end()) {
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(at - table.begin()));
    }
    return bytes;
}

} // namespace

THexFindBar::THexFindBar(QWidget* parent)
    : QWidget(parent), caption_(new QLabel(this)), message_(new QLabel(this)) {
    Edit = new QLineEdit(this);
    // Lets eventFilter see the edit's keys before the edit does.
    Edit->installEventFilter(this);
    KindChoice = new QComboBox(this);
    // The order matters: Find and SetKind take index 1 to mean text.
    KindChoice->addItems({QStringLiteral("Hex"), QStringLiteral("Text")});
    KindChoice->setToolTip(QStringLiteral("Find bytes typed in hex, or text"));
    Previous = new QPushButton(QStringLiteral("Previous"), this);
    Next = new QPushButton(QStringLiteral("Next"), this);
    for (QPushButton* button : {Previous, Next}) {
        // Keeps Return in a surrounding dialog from pressing these buttons, and a click on them
        // from taking the focus out of the edit.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    layout->addWidget(caption_);
    layout->addWidget(KindChoice);
    layout->addWidget(Edit, 1);
    layout->addWidget(Previous);
    layout->addWidget(Next);
    layout->addWidget(message_);
    connect(Previous, &QPushButton::clicked, this, [this] { Find(SearchDirection::Backward); });
    connect(Next, &QPushButton::clicked, this, [this] { Find(SearchDirection::Forward); });
    // textEdited is emitted for the user's typing but not for clear(), so a message goes away once
    // the text it was about changes.
    connect(Edit, &QLineEdit::textEdited, this, [this] { SetMessage({}); });
    hide();
}

void THexFindBar::Open(Mode mode) {
    // Text typed for one mode means nothing in the other, so it is dropped on a switch; reopening
    // in the same mode keeps it for another search.
    if (mode != mode_) {
        Edit->clear();
    }
    mode_ = mode;
    const bool finding = mode == Mode::Find;
    caption_->setText(finding ? QStringLiteral("Find:") : QStringLiteral("Go to offset:"));
    Edit->setPlaceholderText(finding ? QString()
                                     : QStringLiteral("hex, from the start of the chunk"));
    for (QWidget* control : std::initializer_list<QWidget*>{KindChoice, Previous, Next}) {
        control->setVisible(finding);
    }
    SetMessage({});
    show();
    Edit->setFocus(Qt::ShortcutFocusReason);
    Edit->selectAll();
}

void THexFindBar::SetKind(Kind kind) {
    KindChoice->setCurrentIndex(kind == Kind::Text ? 1 : 0);
}

void THexFindBar::SetMessage(const QString& text) {
    message_->setText(text);
}

QString THexFindBar::Message() const {
    return message_->text();
}

void THexFindBar::Find(SearchDirection direction) {
    const bool text = KindChoice->currentIndex() == 1;
    const auto needle =
        text ? CodePageBytes(Edit->text()) : ParseHexBytes(Edit->text().toStdString());
    // A failed conversion and an empty needle are treated alike, so OnFind is given at least one
    // byte.
    if (!needle || needle->empty()) {
        SetMessage(text ? QStringLiteral("Type text of the file's code page")
                        : QStringLiteral("Type bytes in hex, such as 4A 00 FF"));
        return;
    }
    // The text flag doubles as ignoreCase: typed text matches in either case, hex bytes exactly.
    if (OnFind) {
        OnFind(*needle, text, direction);
    }
}

void THexFindBar::GoTo() {
    const auto offset = ParseHexOffset(Edit->text().toStdString());
    if (!offset) {
        SetMessage(QStringLiteral("Type an offset in hex"));
        return;
    }
    if (OnGoTo) {
        OnGoTo(*offset);
    }
}

void THexFindBar::Submit(SearchDirection direction) {
    if (mode_ == Mode::Find) {
        Find(direction);
    } else {
        GoTo();
    }
}

// Hides the bar before telling the owner, whose layout depends on whether the bar is visible.
void THexFindBar::Close() {
    hide();
    if (OnClose) {
        OnClose();
    }
}

// Qt sends a ShortcutOverride before the key press; accepting it makes the key arrive as a
// KeyPress here instead of firing a window shortcut. Both events must therefore be tested against
// the same set of keys.
bool THexFindBar::eventFilter(QObject* watched, QEvent* event) {
    const bool keyEvent =
        event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (watched != Edit || !keyEvent) {
        return QWidget::eventFilter(watched, event);
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    const bool claimed = key.matches(QKeySequence::Find) || key.matches(QKeySequence::FindNext) ||
                         key.matches(QKeySequence::FindPrevious) || key.key() == Qt::Key_Return ||
                         key.key() == Qt::Key_Enter || key.key() == Qt::Key_Escape ||
                         key.keyCombination() == (Qt::CTRL | Qt::Key_G);
    // Other keys go on to the edit as ordinary typing.
    if (!claimed) {
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Ahead of the window's shortcuts of the same keys.
        event->accept();
        return true;
    }
    if (key.key() == Qt::Key_Escape) {
        Close();
    } else if (key.matches(QKeySequence::Find)) {
        Open(Mode::Find);
    } else if (key.keyCombination() == (Qt::CTRL | Qt::Key_G)) {
        Open(Mode::GoTo);
    } else {
        // Left here are Return, Enter and the find next and previous keys. Shift+Return searches
        // backward; in GoTo mode the direction is ignored and all of them submit the offset.
        const bool back =
            key.matches(QKeySequence::FindPrevious) || (key.modifiers() & Qt::ShiftModifier) != 0;
        Submit(back ? SearchDirection::Backward : SearchDirection::Forward);
    }
    return true;
}
