#pragma once

#include "iff/ChunkRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One character record of a neighbour list (NBRS).
struct NeighbourRecord {
    std::string Name; // 8-bit bytes as stored
    std::int32_t Id = 0;

    bool operator==(const NeighbourRecord&) const = default;
};

// The character records of an NBRS body in body order. Records are read while at least two
// bytes remain; a record cut short by the end of the body is left out and ends the list, so
// only whole records are shown.
std::vector<NeighbourRecord> ReadNeighbourList(std::span<const std::uint8_t> body);
std::vector<NeighbourRecord> ReadNeighbourList(const CIFFType& chunk);

// An ID as the list shows it: upper-case hexadecimal, at least 4 digits; a negative ID shows
// its 32-bit two's complement (255 -> "00FF", 0x12345 -> "12345", -1 -> "FFFFFFFF").
std::string NeighbourIdText(std::int32_t id);
