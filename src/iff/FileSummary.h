#pragma once

#include "iff/FileSpan.h"
#include "iff/ReadableBytes.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// The file could not be opened; the text names the file and the operating system's reason.
class FileOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Cannot open file "<name>". <reason>": what a file that cannot be opened is told with.
std::string FileOpenErrorText(const std::string& fileName, const std::string& reason);

struct FileSummary {
    // The summary lines as the details pane shows them, texts as stored (8-bit).
    std::vector<std::string> Lines;
    // The file begins with the IFF 2.5 or the IFF 2.0 signature.
    bool Accepted = false;
};

inline constexpr const char* IffSignature = "IFF FILE 2.5:TYPE FOLLOWED BY SIZE";
// Saved houses: the same chunks, no resource map, the second header text in the bytes a
// resource map offset takes in 2.5.
inline constexpr const char* Iff20Signature = "IFF FILE 2.0:TYPE FOLLOWED BY SIZE";

// Reads the file header and the resource map into summary lines. A rejected file gets the
// first six lines only; an IFF 2.0 file its second header text and no resource map. Bytes the file
// does not hold are never shown: a text shows the bytes present, a number whose bytes are not all
// present shows its label alone. The "File Name: " line shows the span's name, the sizes and
// offsets are the span's own. Throws FileOpenError when the file cannot be opened.
FileSummary ReadFileSummary(const FileSpan& file);
FileSummary ReadFileSummary(const std::string& fileName);
// The same for bytes already open (an archive entry, say), shown under `fileName`.
FileSummary ReadFileSummary(ReadableBytes& file, const std::string& fileName);

// A size as the summaries show it: "<bytes> bytes (<bytes / 1024> Kb)".
std::string BytesAndKilobytes(std::int64_t size);

// The text with its characters in reverse order.
std::string ReverseText(const std::string& text);
