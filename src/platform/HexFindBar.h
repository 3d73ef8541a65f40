#pragma once

#include "objects/HexSearch.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The box under the hex view's rows where the user types what to find (hex bytes or text) or
// the offset to go to. Return finds the next match (Shift+Return the one before) or goes to
// the offset; Escape closes the box.
class THexFindBar : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Find, GoTo };
    enum class Kind { HexBytes, Text };

    explicit THexFindBar(QWidget* parent = nullptr);

    // Shows the box for finding or for an offset, the text typed before selected.
    void Open(Mode mode);
    [[nodiscard]] Mode CurrentMode() const { return mode_; }
    void SetKind(Kind kind);
    // What went wrong or how the last search went; empty clears it.
    void SetMessage(const QString& text);
    [[nodiscard]] QString Message() const;

    // Finds the typed bytes or text in the direction given, as Return and the buttons do.
    void Find(SearchDirection direction);

    // A search for these bytes (text matches ASCII letters in either case).
    std::function<void(const std::vector<std::uint8_t>& needle, bool ignoreCase,
                       SearchDirection direction)>
        OnFind;
    std::function<void(std::uint64_t offset)> OnGoTo;
    std::function<void()> OnClose;

    QLineEdit* Edit = nullptr;
    QComboBox* KindChoice = nullptr;
    QPushButton* Previous = nullptr;
    QPushButton* Next = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Submit(SearchDirection direction);
    void GoTo();
    void Close();

    Mode mode_ = Mode::Find;
    QLabel* caption_;
    QLabel* message_;
};
