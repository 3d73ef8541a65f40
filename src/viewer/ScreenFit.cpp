/*
 * Shrinks and moves a window's frame until it fits a screen's free area.
 */
#include "viewer/ScreenFit.h"

#include <algorithm>

QRect PlaceOnScreen(const QRect& frame, const QRect& available) {
    if (available.isEmpty() || available.contains(frame)) {
        return frame;
    }
    const QSize size = frame.size().boundedTo(available.size());
    // right() is the last column inside: an area from 0 to 1919 and a width of 800 give x at most
    // 1120.
    const int x = std::clamp(frame.x(), available.left(), available.right() + 1 - size.width());
    const int y = std::clamp(frame.y(), available.top(), available.bottom() + 1 - size.height());
    return {QPoint(x, y), size};
}
