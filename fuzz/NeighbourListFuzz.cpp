/*
 * Reads any bytes as a neighbour list and aborts if the records claim more than the input could
 * hold.
 */
#include "tables/NeighbourList.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> body(data, size);
    const auto records = ReadNeighbourList(body);
    // Every shown record took at least 31 bytes after the 16-byte header.
    if (!records.empty() && 16 + records.size() * 31 > size) {
        // Two records, for example, need at least 78 bytes.
        std::abort();
    }
    for (const auto& record : records) {
        if (NeighbourIdText(record.Id).size() < 4 || record.Name.size() > size) {
            std::abort();
        }
    }
    return 0;
}
