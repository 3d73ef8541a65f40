#pragma once

// Measures the heap a piece of code takes at its peak. With the address sanitizer every
// allocation (malloc, new, Qt's buffers) is seen through the sanitizer's hooks; without it
// the global operator new and delete of this test program count every C++ allocation.

#include <cstdint>

namespace bounds {

// Opens a measurement: Peak() is the most bytes held at once since then, beyond those held
// when it opened.
class PeakScope {
public:
    PeakScope();
    PeakScope(const PeakScope&) = delete;
    PeakScope& operator=(const PeakScope&) = delete;
    ~PeakScope();

    [[nodiscard]] std::int64_t Peak() const;

private:
    std::int64_t base_;
};

// Whether allocations made with malloc (not only with new) are counted.
bool CountsMalloc();

inline constexpr std::int64_t KiB = 1024;
inline constexpr std::int64_t MiB = 1024 * KiB;
inline constexpr std::int64_t GiB = 1024 * MiB;

} // namespace bounds
