/*
 * Turns a chunk's header into display strings. FieldsOf gathers the header values, a writer
 * template from the header feeds them to a LineCollector, and the collector appends one finished
 * string for each call it gets. The two public functions differ in the template they run and in
 * returning the first line or the whole list.
 */
#include "iff/ResourceText.h"

namespace {

// Collects the lines as strings, texts as stored.
struct LineCollector {
    std::vector<std::string> Lines;

    void Line(std::string_view line) { Lines.emplace_back(line); }
    void Text(std::string_view caption, std::string_view text) {
        Lines.push_back(std::string(caption) + std::string(text));
    }
    void Number(std::string_view caption, std::int32_t number) {
        Lines.push_back(std::string(caption) + std::to_string(number));
    }
    void EntryParts(std::string_view hash, std::int32_t id, std::string_view open,
                    std::string_view label, std::string_view middle, std::string_view type,
                    std::string_view close) {
        Lines.push_back(std::string(hash) + std::to_string(id) + std::string(open) +
                        std::string(label) + std::string(middle) + std::string(type) +
                        std::string(close));
    }
};

} // namespace

// The two texts are views, so the result must not outlive the characters they refer to.
ResourceFields FieldsOf(const CIFFType& chunk) {
    return {chunk.Type,   chunk.Label, chunk.TypeId,     chunk.ResourceId,
            chunk.Offset, chunk.Size,  chunk.DataOffset, chunk.DataSize};
}

std::string ResourceListEntry(const CIFFType& chunk) {
    LineCollector collector;
    WriteResourceListEntry(collector, FieldsOf(chunk));
    return std::move(collector.Lines.front());
}

std::vector<std::string> ResourceDetailLines(const CIFFType& chunk) {
    LineCollector collector;
    WriteResourceDetailLines(collector, FieldsOf(chunk));
    return std::move(collector.Lines);
}
