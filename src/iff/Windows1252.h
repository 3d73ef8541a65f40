#pragma once

#include <string>
#include <string_view>

// The 8-bit texts of these files are Windows-1252; this turns one into UTF-8 so every byte
// stays visible. The five bytes the code page leaves undefined map to the same C1 code points.
std::string Windows1252ToUtf8(std::string_view text);
