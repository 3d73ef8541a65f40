#pragma once

#include <string>
#include <vector>

// The lines the bitmap preview adds to the details, and the dump prints for a bitmap.
inline std::vector<std::string> BitmapInfoLines(int width, int height) {
    return {"-------------------", "BMP Info:", "Width: " + std::to_string(width),
            "Height: " + std::to_string(height)};
}
