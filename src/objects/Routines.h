#pragma once

#include "iff/ChunkRecord.h"
#include "objects/FieldView.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The labels of the routines (BHAV chunks) a file holds, by chunk ID.
using RoutineLabels = std::map<std::uint16_t, std::string>;

// Every BHAV chunk of the table with an ID that fits 16 bits; the first of an ID counts.
RoutineLabels RoutineLabelsOf(const std::vector<CIFFType>& table);

// What a 16-bit routine number names: "primitive" below 256, then "global" (256-4095, in the
// game's global file), "private" (4096-8191, this file) and "semi-global" (8192 and above).
std::string RoutineKind(std::uint16_t id);

// The kind, and the label in quotes where the file holds the routine ("private 'Init'").
std::string RoutineMeaning(std::uint16_t id, const RoutineLabels& labels);

// The BHAV chunk a routine number selects, where the file holds it.
std::optional<ChunkLink> RoutineLink(std::uint16_t id, const RoutineLabels& labels);

// A routine field of an object chunk (an entry point, an interaction's action): 0 names none.
// The row's value is the number in hex, its meaning the kind and label, its link the routine.
FieldRow RoutineRow(std::string field, std::uint16_t id, const RoutineLabels& labels);
