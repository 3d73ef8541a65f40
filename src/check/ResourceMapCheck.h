#pragma once

#include "check/Finding.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// One chunk as the header walk found it.
struct WalkedChunk {
    std::string Type;
    std::int32_t Id = 0;
    std::int64_t Offset = 0;
    std::int32_t Size = 0;

    [[nodiscard]] FoundChunk Found() const { return {Type, Id, Offset}; }
};

// Why an rsmp body of version 0 or 1 disagrees with the chunks the walk found: map entries
// that name no chunk at their offset or another type or ID, chunks the map does not list (the
// map itself need not list itself), or a map cut short. Nothing when they agree.
std::optional<std::string> ResourceMapDisagreement(std::span<const std::uint8_t> body,
                                                   std::uint32_t version,
                                                   const std::vector<WalkedChunk>& chunks);
