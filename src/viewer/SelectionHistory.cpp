/*
 * Keeps the visited places in one vector with an index to the current one; Visit cuts and appends,
 * while Back and Forward only move the index.
 */
#include "viewer/SelectionHistory.h"

namespace {

bool SamePlace(const SelectionHistory::Place& a, const SelectionHistory::Place& b) {
    return a.Row == b.Row && a.File.Path == b.File.Path && a.File.Offset == b.File.Offset &&
           a.File.Length == b.File.Length && a.File.Entry == b.File.Entry;
}

// Enough for any session; the oldest places go first.
constexpr std::size_t MostPlaces = 1000;

} // namespace

void SelectionHistory::Visit(const Place& place) {
    if (!places_.empty()) {
        // After going back, choosing the current place again keeps those ahead.
        if (SamePlace(places_[current_], place)) {
            return;
        }
        // With A, B, C and A current, visiting D leaves A, D.
        places_.erase(places_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, places_.end());
    }
    if (places_.size() == MostPlaces) {
        places_.erase(places_.begin());
    }
    places_.push_back(place);
    current_ = places_.size() - 1;
}

std::optional<SelectionHistory::Place> SelectionHistory::Back() {
    if (places_.empty() || current_ == 0) {
        return std::nullopt;
    }
    return places_[--current_];
}

std::optional<SelectionHistory::Place> SelectionHistory::Forward() {
    // Adding to current_ instead of subtracting from size() keeps an empty list from wrapping
    // round to a huge number.
    if (current_ + 1 >= places_.size()) {
        return std::nullopt;
    }
    return places_[++current_];
}
