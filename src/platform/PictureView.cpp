/*
 * Steps through the ascending ZoomFactors by binary search, so a fitted factor between entries,
 * such as 5, moves to its neighbours 6 or 4.
 */
#include "platform/PictureView.h"

#include <algorithm>

int NextZoom(int factor) {
    const auto* next = std::upper_bound(ZoomFactors.begin(), ZoomFactors.end(), factor);
    return next == ZoomFactors.end() ? MaxZoom : *next;
}

int PreviousZoom(int factor) {
    const auto* next = std::lower_bound(ZoomFactors.begin(), ZoomFactors.end(), factor);
    return next == ZoomFactors.begin() ? ZoomFactors.front() : *(next - 1);
}

int FitZoom(int width, int height, int roomWidth, int roomHeight) {
    if (width <= 0 || height <= 0) {
        return 1;
    }
    // Integer division rounds down: 100x50 in 350x400 gives min(3, 8) = 3.
    return std::clamp(std::min(roomWidth / width, roomHeight / height), 1, MaxZoom);
}
