/*
 * Binds the window's keys and the mouse's Back and Forward buttons to its commands. Keys that
 * stand for buttons go through ClickIfAvailable, so they do what a click would, and nothing when
 * the button is disabled or hidden. History steps from keys and mouse meet in Revisit, which opens
 * the place's file again if another is open and then selects its row. None of this works until
 * CreateShortcuts has run, as it also installs the event filter.
 */
#include "viewer/MainForm.h"

#include "platform/ErrorDisplay.h"
#include "platform/ListBox.h"
#include "viewer/OpenFile.h"
#include "viewer/PreviewController.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>

void TIFFForm::CreateShortcuts() {
    // The command is copied into the connection, so it outlives this call.
    const auto bind = [this](const QKeySequence& keys, const std::function<void()>& command,
                             Qt::ShortcutContext context = Qt::WindowShortcut) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(context);
        connect(shortcut, &QShortcut::activated, this,
                [command] { ErrorDisplay::RunHandler(command); });
    };
    bind(QKeySequence(Qt::CTRL | Qt::Key_O), [this] { ClickIfAvailable(Button1); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { ClickIfAvailable(Button2); });
    bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { ClickIfAvailable(SaveBmp); });
    // Also from the about box, which is a window of its own.
    bind(
        QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); }, Qt::ApplicationShortcut);
    bind(QKeySequence(Qt::Key_F1), [this] { ShowAbout(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_F), [this] { FocusListFilter(); });
    bind(QKeySequence(Qt::CTRL | Qt::Key_B), [this] { ShowObjects(); });
    bind(QKeySequence(Qt::Key_Space), [this] { PageFromKey(1, true); });
    bind(QKeySequence(Qt::Key_Backspace), [this] { PageFromKey(-1, false); });
    bind(QKeySequence(Qt::Key_F5), [this] {
        if (File->IsOpen()) {
            ReloadClick();
        }
    });
    bind(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { Revisit(History.Back()); });
    bind(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { Revisit(History.Forward()); });
    // Set on the application, since a mouse press goes to the child widget under the pointer and
    // not to the window.
    QApplication::instance()->installEventFilter(this);
}

void TIFFForm::PageFromKey(int step, bool space) {
    // The shortcut takes Space before a focused button sees it, so the press is handed back as a
    // click; Backspace pages even then.
    if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        space && button != nullptr && button->window() == this) {
        button->click();
        return;
    }
    Previews->Page(step);
}

void TIFFForm::Revisit(const std::optional<SelectionHistory::Place>& place) {
    if (!place) {
        return;
    }
    // Holds true until this returns or throws, then goes back to what it was.
    const QScopedValueRollback revisiting(Revisiting, true);
    const FileSpan& open = File->Span();
    if (place->File.Path != open.Path || place->File.Entry != open.Entry ||
        place->File.Offset != open.Offset) {
        // No entry name means a file of its own, opened by path; otherwise the entry's range in
        // its archive is opened.
        if (place->File.Entry.empty()) {
            OpenFile(QString::fromStdString(place->File.Path));
        } else {
            OpenSpan(place->File);
        }
    }
    // The list may be shorter than when the place was visited: row 40 of a list now 12 long is
    // skipped.
    if (place->Row < TypeList->count()) {
        TypeList->setCurrentRow(place->Row);
    }
}

bool TIFFForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
        // The application's filter also sees objects that are no widgets and the widgets of other
        // windows; their presses pass through.
        if (widget != nullptr && widget->window() == this &&
            (button == Qt::BackButton || button == Qt::ForwardButton)) {
            ErrorDisplay::RunHandler([this, button] {
                Revisit(button == Qt::BackButton ? History.Back() : History.Forward());
            });
            // Consumes the press, so the widget under the pointer does not act on it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TIFFForm::ClickIfAvailable(QAbstractButton* button) {
    // A click runs the button's own handler; a button the user cannot press runs nothing.
    if (button->isEnabled() && button->isVisibleTo(this)) {
        button->click();
    }
}

void TIFFForm::FocusListFilter() {
    if (ListFilter != nullptr && ListFilter->isEnabled() && ListFilter->isVisibleTo(this)) {
        ListFilter->setFocus(Qt::ShortcutFocusReason);
        ListFilter->selectAll();
    } else if (TypeList->isEnabled() && TypeList->isVisibleTo(this)) {
        TypeList->ShowFilter();
    }
}
