#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class TImage;

// Below the window's columns: the picture's size and zoom, the pixel under the mouse and what
// it holds, and the result of the last command that wrote files, with a link to their folder.
// Hidden until it first has something to say; then the window grows by its height where the
// screen has room, so the columns above keep theirs.
class StatusBar final : public QWidget {
    Q_OBJECT
public:
    StatusBar(TImage& pane, QWidget* parent);

    // What the picture's pixel (x, y) holds; the window knows what the picture shows.
    std::function<QString(int x, int y)> ReadPixel;

    // The result of a command; with a folder, an Open Folder link to it. `details` (the names
    // renamed, say) shows as the result's tooltip.
    void ShowResult(const QString& text, const QString& folder = {}, const QString& details = {});

    // What the window grew by when the bar came up; the window's size without it is kept.
    [[nodiscard]] int Room() const { return room_; }

    QLabel* PictureInfo = nullptr;
    QLabel* PixelInfo = nullptr;
    QLabel* Result = nullptr;
    QLabel* OpenFolder = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPictureInfo();
    void ShowPixel(QPoint inViewport);
    // Shows the bar the first time it has a text.
    void Appear();

    TImage& pane_;
    bool appeared_ = false;
    int room_ = 0;
};
