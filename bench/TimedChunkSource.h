#pragma once

// A chunk source that passes every lookup on to another and keeps the time they took and
// what was asked, so a benchmark can tell a decode's lookups from the rest of its work.

#include "iff/ChunkSource.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class TimedChunkSource final : public ChunkSource {
public:
    using Clock = std::chrono::steady_clock;
    using Lookup = std::pair<std::string, std::int32_t>;

    explicit TimedChunkSource(ChunkSource& inner) : inner_(inner) {}

    CIFFType Find(const std::string& type, std::int32_t id) override {
        const auto start = Clock::now();
        CIFFType found = inner_.Find(type, id);
        spent_ += Clock::now() - start;
        lookups_.emplace_back(type, id);
        return found;
    }

    [[nodiscard]] Clock::duration Spent() const { return spent_; }
    [[nodiscard]] const std::vector<Lookup>& Lookups() const { return lookups_; }

private:
    ChunkSource& inner_;
    Clock::duration spent_{};
    std::vector<Lookup> lookups_;
};

} // namespace bench
