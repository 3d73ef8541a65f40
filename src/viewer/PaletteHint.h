#pragma once

class TImage;

// Ends the palette's colour readout, so its last text cannot come up over a later picture.
void ClearPaletteHint(TImage& image);
