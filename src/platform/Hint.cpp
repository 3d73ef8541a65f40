/*
 * Shows and hides the tooltip that Qt shares across the application.
 */
#include "platform/Hint.h"

#include <QToolTip>

void Hint::ShowAt(const QPoint& globalPosition, const QString& text, QWidget* owner) {
    QToolTip::showText(globalPosition, text, owner);
}

void Hint::Hide() {
    QToolTip::hideText();
}
