/*
 * Brings selection changes and clicks together in one handler call, and adds filtering and
 * type-to-find to a list widget. Two flags guard that call, one while the items are replaced and
 * one after a press that already moved the selection. The filter's text drives a pass over all
 * rows, and currentChanged then keeps the hidden rows right as the current row moves. Typed
 * letters gather in keyboardSearch, and how recent they are also decides whether a space belongs
 * to them.
 */
#include "platform/ListBox.h"

#include "platform/ErrorDisplay.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_) {
            Run();
        }
    });
    // A press on another row has already run the handler through currentRowChanged, so the click
    // that follows must not run it again. Only a click that left the current row alone gets
    // through.
    connect(this, &QListWidget::clicked, this, [this] {
        if (!pressChangedSelection_) {
            Run();
        }
        pressChangedSelection_ = false;
    });
    Filter = new QLineEdit(this);
    Filter->setPlaceholderText(QStringLiteral("Filter by type, ID or label"));
    Filter->setClearButtonEnabled(true);
    Filter->hide();
    Filter->installEventFilter(this);
    connect(Filter, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
}

// The flag covers clear() too, as that can also change the current row. The filter is applied
// after the row is reset to -1, so no new item escapes it as the current one.
void TListBox::SetItems(const QStringList& items) {
    filling_ = true;
    clear();
    addItems(items);
    setCurrentRow(-1);
    ApplyFilter();
    filling_ = false;
}

void TListBox::ShowFilter() {
    Filter->show();
    PlaceFilter();
    Filter->setFocus(Qt::ShortcutFocusReason);
    Filter->selectAll();
}

void TListBox::CloseFilter() {
    // The focus moves to the list before the box is hidden, or Qt would choose the next widget
    // itself.
    if (Filter->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    Filter->hide();
    // Clearing the text emits textChanged, and ApplyFilter then shows the rows again.
    Filter->clear();
    PlaceFilter();
}

void TListBox::PlaceFilter() {
    // isHidden tells whether the box itself was hidden, whereas isVisible would also be false
    // while the window is not shown. The same height becomes the top margin, so the rows start
    // below the box, or at the top without it.
    const int height = Filter->isHidden() ? 0 : Filter->sizeHint().height();
    const QRect inside = contentsRect();
    Filter->setGeometry(inside.left(), inside.top(), inside.width(), height);
    setViewportMargins(0, height, 0, 0);
}

bool TListBox::Matches(int row) const {
    const QString& filter = Filter->text();
    if (RowMatches) {
        return RowMatches(row, filter);
    }
    return item(row)->text().contains(filter, Qt::CaseInsensitive);
}

void TListBox::ApplyFilter() {
    const bool filtering = !Filter->text().isEmpty();
    const int current = currentRow();
    for (int row = 0; row < count(); ++row) {
        const bool hidden = filtering && row != current && !Matches(row);
        // Only rows whose state changes are touched, which spares the view needless layout work.
        if (isRowHidden(row) != hidden) {
            setRowHidden(row, hidden);
        }
    }
}

void TListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The row left is hidden again when the filter leaves it out; the row chosen shows,
    // whether by the user or by code (a link, Back).
    if (current.isValid() && isRowHidden(current.row())) {
        setRowHidden(current.row(), false);
    }
    // While items are being removed the previous index may lie past the end, so it is checked
    // before Matches uses it.
    if (previous.isValid() && previous.row() < count() && previous.row() != current.row() &&
        !Filter->text().isEmpty() && !Matches(previous.row())) {
        setRowHidden(previous.row(), true);
    }
    // A row chosen another way starts the next letters afresh.
    if (!searching_) {
        typed_.clear();
    }
    QListWidget::currentChanged(current, previous);
}

void TListBox::EnterList() {
    int row = currentRow();
    if (row < 0 || !Matches(row)) {
        row = -1;
        for (int next = 0; next < count() && row < 0; ++next) {
            row = Matches(next) ? next : -1;
        }
    }
    // With no match the focus stays in the box, so the filter can be corrected.
    if (row < 0) {
        return;
    }
    setFocus(Qt::TabFocusReason);
    setCurrentRow(row);
}

bool TListBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Filter) {
        return QListWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            CloseFilter();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            EnterList();
            return true;
        }
    }
    // An empty box goes when the user leaves it; one with a filter stays, to say why rows
    // are missing.
    if (event->type() == QEvent::FocusOut && Filter->text().isEmpty()) {
        // A popup, such as the box's own context menu, or a switch to another window takes the
        // focus only for a while, so the empty box stays for the user's return.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            CloseFilter();
        }
    }
    return false;
}

bool TListBox::Typing() const {
    // The timer is invalid until the first letter is typed. Each letter restarts it, so the limit
    // applies to the pause between letters and not to the whole word.
    return !typed_.isEmpty() && typedAt_.isValid() &&
           !typedAt_.hasExpired(QApplication::keyboardInputInterval());
}

void TListBox::keyboardSearch(const QString& search) {
    if (search.isEmpty() || count() == 0) {
        return;
    }
    const bool goesOn = Typing();
    typed_ = goesOn ? typed_ + search : search;
    typedAt_.start();
    // One letter typed over and over steps through the rows it starts; more letters keep to
    // the row they found while it still starts with them.
    const bool oneLetter = typed_.count(typed_.front()) == typed_.size();
    // Typing "bb" seeks "b" from the row after the current one, while "ba" seeks "ba" from the
    // current row itself. With 6 rows and row 4 current, "b" tries 5, 0, 1, 2, 3 and then 4. The
    // count is case-sensitive, so "Bb" is taken as two letters.
    const QString sought = oneLetter ? typed_.left(1) : typed_;
    const int first = currentRow() < 0 ? 0 : currentRow() + (oneLetter ? 1 : 0);
    for (int step = 0; step < count(); ++step) {
        const int row = (first + step) % count();
        const bool found = RowStartsWith
                               ? RowStartsWith(row, sought)
                               : item(row)->text().startsWith(sought, Qt::CaseInsensitive);
        if (!isRowHidden(row) && found) {
            // Keeps currentChanged from clearing the letters that led to this row; the old value
            // returns when the block is left.
            const QScopedValueRollback searching(searching_, true);
            setCurrentRow(row);
            scrollToItem(item(row));
            return;
        }
    }
}

bool TListBox::event(QEvent* event) {
    // While letters are being typed a space is one of them, not the window's paging key.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && Typing()) {
            event->accept();
            return true;
        }
    }
    return QListWidget::event(event);
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    // Sends the space to the search instead of the base class, so a name with a space in it can be
    // typed through.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && Typing()) {
        keyboardSearch(event->text());
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    const int before = currentRow();
    QListWidget::mousePressEvent(event);
    // Compared after the base class has handled the press, since that is where the current row
    // changes.
    pressChangedSelection_ = currentRow() != before;
}

void TListBox::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    // No layout manages the box, so its width has to follow the list's here.
    if (!Filter->isHidden()) {
        PlaceFilter();
    }
}

void TListBox::Run() {
    // OnClick may be unset, and calling an empty std::function throws.
    if (OnClick) {
        ErrorDisplay::RunHandler(OnClick);
    }
}
