#pragma once

#include <string>
#include <string_view>

// Text from a file on a terminal or in a line that scripts read: labels and names are written
// by strangers, and a control byte among them could set the terminal's title, clear it, or
// forge a line or a tab-separated row. Every text from a file is printed through these.

// The UTF-8 text with every control character (C0 including tab, line feed and carriage
// return, DEL, and the C1 range U+0080..U+009F) written as backslash escapes of its bytes,
// "\x1B" say; every other byte as it is.
std::string PrintableUtf8(std::string_view utf8);

// Windows-1252 text as UTF-8, escaped the same way.
std::string PrintableText(std::string_view windows1252);

// How many bytes at the start of the UTF-8 text make a control character (C0 and DEL one, a C1
// control two); 0 for any other character or none.
std::size_t Utf8ControlLength(std::string_view utf8);

// "\xNN", the escape of one byte.
std::string EscapedByte(unsigned char byte);

// Whether a byte of Windows-1252 text is a control character, or one of the five bytes the
// code page leaves undefined, which come out as C1 controls.
bool IsControlByte1252(unsigned char byte);
