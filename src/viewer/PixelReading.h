#pragma once

#include "viewer/ViewerState.h"

#include <QString>

#include <cstdint>

class TImage;

// What pixel (x, y) of the picture the pane shows holds, for the status bar: the palette entry
// and its colour for a palette or an SPR# sprite, the colour, alpha and depth of an SPR2
// sprite (`sprite` is the one shown, from 0), and the colour with its opacity for a bitmap or
// a draw group.
QString PixelReading(const PreviewState& state, const TImage& pane, std::int64_t sprite, int x,
                     int y);
