#pragma once

#include <QPoint>
#include <QString>

class QWidget;

// The application's hint: a small text window beside the mouse.
namespace Hint {
// Shows `text` at a point on the screen, for `owner`.
void ShowAt(const QPoint& globalPosition, const QString& text, QWidget* owner);
void Hide();
} // namespace Hint
