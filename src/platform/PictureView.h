#pragma once

#include <array>

// What shows through the transparent pixels of a picture.
enum class Backdrop { Pane, Checkerboard, Black, White };

// How the picture pane shows its pictures, whichever picture it is: one small value, so it can
// be kept for the whole run (and saved with the settings).
struct PictureView {
    // One of ZoomFactors; used while Fit is off.
    int Zoom = 1;
    // The largest whole factor at which the picture fits the pane, instead of Zoom.
    bool Fit = false;
    Backdrop Behind = Backdrop::Pane;
    // Lines between the pixels, drawn from GridZoom on.
    bool Grid = false;

    bool operator==(const PictureView&) const = default;
};

inline constexpr std::array<int, 8> ZoomFactors = {1, 2, 3, 4, 6, 8, 12, 16};
inline constexpr int MaxZoom = ZoomFactors.back();
// Below this the lines would hide the picture they are meant to make readable.
inline constexpr int GridZoom = 8;

// The next factor of ZoomFactors above `factor`, or the largest.
int NextZoom(int factor);
// The next factor of ZoomFactors below `factor`, or the smallest.
int PreviousZoom(int factor);
// The largest whole factor, 1 to MaxZoom, at which width x height fits room: at least 1, even
// for a picture larger than the room, and 1 for an empty one.
int FitZoom(int width, int height, int roomWidth, int roomHeight);
