#pragma once

// How gtest prints field rows when a comparison fails: one row a line, as the dump writes it.

#include "objects/FieldView.h"
#include "objects/TextDump.h"

#include <ostream>

inline void PrintTo(const FieldRow& row, std::ostream* out) {
    *out << FieldLines({row}).front();
    if (row.Link) {
        *out << "\t-> " << row.Link->Type << " " << row.Link->Id;
        if (row.Link->Guid) {
            *out << " GUID " << *row.Link->Guid;
        }
    }
}
