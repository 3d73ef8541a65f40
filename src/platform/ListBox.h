#pragma once

#include <QElapsedTimer>
#include <QListWidget>

#include <functional>

class QLineEdit;

// A list whose OnClick runs once per user action: a selection change by mouse or keyboard,
// and also a click on the entry already selected.
//
// It has a filter box over its top, shown only while in use: rows that do not match what is
// typed there are hidden, never removed, so a row's number keeps its meaning; the current row
// always shows. Escape in the box clears it and shows every row again; Return or Down goes
// into the list, onto the first match unless the current row is one. Letters typed in the
// list jump to the next shown row that starts with them, the same letter again to the one
// after; a pause, or a row chosen another way, starts the letters afresh.
class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    std::function<void()> OnClick;
    // Whether row `row` passes the filter text; by default its text holds it, letter case
    // aside.
    std::function<bool(int row, const QString& filter)> RowMatches;
    // Whether typing `typed` finds row `row`; by default its text starts with it, letter case
    // aside.
    std::function<bool(int row, const QString& typed)> RowStartsWith;

    // Replaces the items without running OnClick; nothing is selected afterwards. The filter
    // typed stays and applies to the new items.
    void SetItems(const QStringList& items);

    // Shows the filter box and puts the focus in it, its text selected.
    void ShowFilter();
    // Clears and hides the filter box: every row shows again.
    void CloseFilter();
    QLineEdit* Filter = nullptr;

    // Jumps to the next row that starts with what was typed, as a letter typed in the list
    // does.
    void keyboardSearch(const QString& search) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run();
    [[nodiscard]] bool Matches(int row) const;
    // Hides every row but the current one that does not match the filter.
    void ApplyFilter();
    void PlaceFilter();
    // Into the list from the filter, onto the first row that matches when the current one
    // does not.
    void EnterList();
    // Whether letters typed a moment ago are still being added to.
    [[nodiscard]] bool Typing() const;

    bool pressChangedSelection_ = false;
    bool filling_ = false;
    // While the letters typed choose a row.
    bool searching_ = false;
    // The letters typed so far.
    QString typed_;
    QElapsedTimer typedAt_;
};
