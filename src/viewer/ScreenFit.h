#pragma once

#include <QRect>

// Where a window whose frame is `frame` goes on a screen's free area `available`: where it
// is when it lies within it; else no larger than the area and moved into it.
QRect PlaceOnScreen(const QRect& frame, const QRect& available);
