#pragma once

#include "platform/SpinEdit.h"

#include <cstdint>

// A typed number beyond the bounds is set to the nearer bound; each setting runs the spin
// edit's change handler, nested.
inline void BringIntoRange(TCSpinEdit& spin) {
    if (spin.Value() > spin.MaxValue()) {
        spin.SetValue(spin.MaxValue());
    }
    if (spin.Value() < spin.MinValue()) {
        spin.SetValue(spin.MinValue());
    }
}

// A new chunk's count becomes the spin edit's range 1..count (its text untouched); a number
// above the count starts over at 1, running the change handler nested.
inline void StartWithinCount(TCSpinEdit& spin, int count) {
    spin.SetMaxValue(count);
    spin.SetMinValue(1);
    if (spin.Value() > spin.MaxValue()) {
        spin.SetValue(1);
    }
}

// The entry a spin edit's number names, counted from 0; in 64 bits, as a typed number may be
// the smallest integer.
inline std::int64_t ChosenIndex(TCSpinEdit& spin) {
    return std::int64_t{spin.Value()} - 1;
}
