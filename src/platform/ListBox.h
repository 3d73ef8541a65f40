#pragma once

#include <QListWidget>

#include <functional>

// A list whose OnClick runs once per user action: a selection change by mouse or keyboard,
// and also a click on the entry already selected.
class TListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    std::function<void()> OnClick;

    // Replaces the items without running OnClick; nothing is selected afterwards.
    void SetItems(const QStringList& items);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Run();

    bool pressChangedSelection_ = false;
    bool filling_ = false;
};
