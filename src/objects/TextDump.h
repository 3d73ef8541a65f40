#pragma once

#include "objects/FieldView.h"
#include "objects/HexDump.h"
#include "tables/NeighbourList.h"
#include "tables/StringTable.h"

#include <string>
#include <string_view>
#include <vector>

// The views as lines of text, for a dump that compares with diff: the same lines on every
// run and machine. Cells are separated by tabs; a tab, line break, backslash or other control
// byte (IsControlByte1252) inside a cell is written as a backslash escape, so every line is
// one row and nothing in it reaches a terminal as a control. Texts stay
// 8-bit as stored (Windows-1252); the caller writes them in its own encoding.

// Field, value and meaning of each row, and "(unverified)" after the meaning where the row
// is marked.
std::vector<std::string> FieldLines(const FieldRows& rows);

// The hex view: offset from the body's start (8 hex digits), the bytes in hex, the text.
std::vector<std::string> HexLines(const HexDump& dump);

// The string table grid: a header line, then index, text and note of each entry, and the
// language where the table stores one (number and name). Unlike the other lines these are
// UTF-8: each text is decoded in its language's code page.
std::vector<std::string> StringTableLines(const std::vector<LanguageEntry>& entries);

// The neighbour grid: a header line, then index, name and ID of each record.
std::vector<std::string> NeighbourLines(const std::vector<NeighbourRecord>& records);

// A cell as the lines write it.
std::string EscapedCell(std::string_view text);
