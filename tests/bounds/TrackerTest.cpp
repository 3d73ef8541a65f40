#include "AllocationTracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The measurement every other test of this folder relies on must see what is allocated.
TEST(AllocationTrackerTest, SeesAPeakThatIsAlreadyFreed) {
    const bounds::PeakScope scope;
    {
        std::vector<char> large(10 * bounds::MiB, 'x');
        EXPECT_EQ(large.back(), 'x');
    }
    std::vector<char> small(bounds::KiB, 'y');
    EXPECT_GE(scope.Peak(), 10 * bounds::MiB);
    EXPECT_LT(scope.Peak(), 11 * bounds::MiB);
}

} // namespace
