#include "viewer/MainForm.h"

#include "platform/ErrorDisplay.h"

#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

void TIFFForm::CreateShortcuts() {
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
    }
}
