#pragma once

#include "iff/FileSpan.h"

#include <cstddef>
#include <optional>
#include <vector>

// The selections the user made, file and list row, for Back and Forward as a browser keeps
// them: a new selection after going back drops the ones ahead.
class SelectionHistory {
public:
    struct Place {
        FileSpan File;
        int Row = 0;
    };

    // A selection made; the same place again adds nothing.
    void Visit(const Place& place);
    // The place before or after the current one, which becomes current; nothing at either end.
    std::optional<Place> Back();
    std::optional<Place> Forward();

private:
    std::vector<Place> places_;
    // The current place's index in places_, when there is one.
    std::size_t current_ = 0;
};
