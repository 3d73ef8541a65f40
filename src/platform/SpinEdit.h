#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QWheelEvent;
class QToolButton;

// A spin edit: a text field with up and down arrows over an integer value.
// - Reading Value() converts the text; a text that is not a 32-bit integer (99999999999 is
//   not) is replaced by the minimum, which is then the value. A typed value beyond the bounds
//   is returned as typed.
// - SetValue() clamps into minimum..maximum, except when the two are equal, and writes the
//   value as text.
// - Every change of the text (typing, arrows, code) runs OnChange at once, nested in the code
//   that made it; writing the same text again runs nothing.
class TCSpinEdit : public QWidget {
    Q_OBJECT
public:
    explicit TCSpinEdit(QWidget* parent = nullptr);

    [[nodiscard]] int MinValue() const { return minValue_; }
    [[nodiscard]] int MaxValue() const { return maxValue_; }
    // Bounds change without touching the text or the value.
    void SetMinValue(int value) { minValue_ = value; }
    void SetMaxValue(int value) { maxValue_ = value; }

    int Value();
    void SetValue(int value);

    [[nodiscard]] QString Text() const;
    void SetText(const QString& text);

    // Arrow buttons: one step, stopping at the bounds (at the ends of the integer range when
    // the bounds are equal).
    void StepUp();
    void StepDown();

    [[nodiscard]] QLineEdit* Editor() const { return editor_; }

    std::function<void()> OnChange;

protected:
    // Up and Down step like the arrows, Page Up and Page Down by ten steps; the wheel steps
    // once per notch.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void TextEdited();
    void StepBy(int steps);

    QLineEdit* editor_;
    QToolButton* up_;
    QToolButton* down_;
    int minValue_ = 1;
    int maxValue_ = 1;
    QString lastText_;
    int wheelTurn_ = 0; // wheel turn not yet a whole notch
};
