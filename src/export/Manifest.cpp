/*
 * Builds the manifest as JSON text by joining strings, with no tree of values in between.
 * ManifestText writes the source, then the summary through SummaryMembers, then one ChunkObject
 * per entry; texts from the input become literals through JsonString, which copies valid UTF-8 and
 * replaces bad bytes. Texts held in Windows-1252 have to be converted before they reach
 * JsonString, or their bytes from 0x80 up would be read as UTF-8 and mostly replaced.
 */
#include "export/Manifest.h"

#include "iff/Windows1252.h"

#include <cstdint>

namespace {

// The length of the valid UTF-8 sequence starting at `at`, or 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    // C0 and C1 are left out because they could only start overlong forms, F5 and up because they
    // would pass U+10FFFF; 80 to BF are continuation bytes and cannot lead.
    const std::size_t length = lead < 0x80                   ? 1
                               : lead >= 0xC2 && lead < 0xE0 ? 2
                               : lead >= 0xE0 && lead < 0xF0 ? 3
                               : lead >= 0xF0 && lead < 0xF5 ? 4
                                                             : 0;
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<std::uint8_t>(text[at + i]) & 0xC0U) != 0x80) {
            return 0;
        }
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    const auto second = static_cast<std::uint8_t>(length > 1 ? text[at + 1] : 0);
    // A valid lead may still narrow the second byte: E0 9F would encode a value below U+0800, ED
    // A0 starts the surrogates at U+D800, F0 8F stays below U+10000 and F4 90 is already U+110000.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

void AppendEscaped(std::string& out, char c) {
    static constexpr char Hex[] = "0123456789abcdef";
    const auto byte = static_cast<std::uint8_t>(c);
    if (c == '"' || c == '\\') {
        out += '\\';
        out += c;
    } else if (byte < 0x20) {
        out += "\\u00";
        out += Hex[byte >> 4U];
        out += Hex[byte & 0xFU];
    } else {
        out += c;
    }
}

std::string JsonStrings(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out += (i == 0 ? "" : ", ") + JsonString(texts[i]);
    }
    return out + "]";
}

// The summary lines as "Section": {"Name": "value", ...} members, in their order.
std::string SummaryMembers(const std::vector<std::string>& lines) {
    std::string out;
    // Fields before the first section line have no object to go into and are dropped.
    bool inSection = false;
    bool firstField = true;
    for (const std::string& line : lines) {
        // The length test keeps the two pairs of dashes from overlapping: "---" both starts and
        // ends with "--", and its size less 4 would wrap around.
        if (line.size() >= 4 && line.starts_with("--") && line.ends_with("--")) {
            out += std::string(inSection ? "\n    },\n" : "") + "    " +
                   JsonString(line.substr(2, line.size() - 4)) + ": {";
            inSection = true;
            firstField = true;
        } else if (inSection && !line.empty()) {
            // The first ": " splits the line, so "Time: 10: 30" has the value "10: 30"; a line
            // without one becomes a name with an empty value.
            const auto colon = line.find(": ");
            const std::string name = line.substr(0, colon);
            const std::string value = colon == std::string::npos ? "" : line.substr(colon + 2);
            out += std::string(firstField ? "\n" : ",\n") + "      " + JsonString(name) + ": " +
                   JsonString(value);
            firstField = false;
        }
    }
    return inSection ? out + "\n    }\n" : out;
}

// Only a draw group chunk has the member.
std::string GroupsMember(const std::vector<GroupView>& groups) {
    if (groups.empty()) {
        return "";
    }
    // The comma leads, so that leaving the member out leaves no stray comma behind the errors.
    std::string out = ",\n     \"groups\": [";
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const GroupView& view = groups[i];
        out += std::string(i == 0 ? "" : ", ") + "{\"group\": " + std::to_string(view.Group) +
               ", \"direction\": " + JsonString(view.Direction) +
               ", \"zoom\": " + JsonString(view.Zoom) + "}";
    }
    return out + "]";
}

std::string ChunkObject(const ManifestEntry& entry) {
    const CIFFType& chunk = *entry.Chunk;
    return "    {\"type\": " + JsonString(Windows1252ToUtf8(chunk.Type)) +
           ", \"id\": " + std::to_string(chunk.ResourceId) +
           ", \"label\": " + JsonString(Windows1252ToUtf8(chunk.Label)) +
           ", \"offset\": " + std::to_string(chunk.Offset) +
           ", \"size\": " + std::to_string(chunk.Size) +
           ",\n     \"files\": " + JsonStrings(entry.Report.Files) +
           ",\n     \"notes\": " + JsonStrings(entry.Report.Notes) +
           ",\n     \"errors\": " + JsonStrings(entry.Report.Errors) +
           GroupsMember(entry.Report.Groups) + "}";
}

} // namespace

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            // One byte is skipped and reading resumes at the next, so a text cut off after E2 82
            // gives two replacement characters.
            out += "\\ufffd";
            ++i;
        } else if (length == 1) {
            AppendEscaped(out, text[i++]);
        } else {
            out += text.substr(i, length);
            i += length;
        }
    }
    return out + "\"";
}

std::string ManifestText(const ExportSource& source, const std::vector<ManifestEntry>& chunks) {
    std::string out = "{\n  \"source\": {\"path\": " + JsonString(source.Path);
    if (!source.Entry.empty()) {
        out += ", \"entry\": " + JsonString(Windows1252ToUtf8(source.Entry));
    }
    out += ", \"folder\": " + JsonString(source.Folder);
    out += "},\n  \"summary\": {\n" + SummaryMembers(source.Summary) + "  },\n  \"chunks\": [";
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        out += (i == 0 ? "\n" : ",\n") + ChunkObject(chunks[i]);
    }
    return out + (chunks.empty() ? "]\n}\n" : "\n  ]\n}\n");
}
