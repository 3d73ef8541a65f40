#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The name suggested for a file saved from a chunk: "<label> <type> <id>" and `extension`
// (".bmp", say), in UTF-8; label and type are the file's own Windows-1252 texts. It is one
// safe file name on the common systems: no path separator and no character they forbid, no
// control character, no leading dot or space, no trailing dot or space, no reserved device
// name. When the label leaves nothing, the name is "<type> <id>".
std::string ChunkFileName(std::string_view label, std::string_view type, std::int32_t id,
                          std::string_view extension);
