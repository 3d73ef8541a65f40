/*
 * Prints an IFF file's listing to a stream: summary lines, then an entry per chunk, then the
 * details per chunk. ListFile checks the summary first, reads the chunk headers into memory and
 * passes over them twice, turning each into ResourceFields for the shared resource text functions.
 * These write through a ListingWriter, which escapes text from the file and gathers output so that
 * the stream is called rarely.
 */
#include "console/CommandLine.h"

#include "iff/ByteOrder.h"
#include "iff/ChunkHeader.h"
#include "iff/PrintableText.h"
#include "iff/ResourceText.h"
#include "iff/Windows1252.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

void PrintLines(std::ostream& out, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        out << PrintableText(line) << '\n';
    }
}

void PrintUtf8Lines(std::ostream& out, const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        out << line << '\n';
    }
}

bool CheckAccepted(const FileSummary& summary, const std::string& fileName, std::ostream& out,
                   std::ostream& errors) {
    if (summary.Accepted) {
        return true;
    }
    PrintLines(out, summary.Lines);
    // Flushed before the error line, so that the two streams appear in this order when both go to
    // one terminal.
    out.flush();
    errors << PrintableUtf8(fileName)
           << ": not an IFF 2.5 or 2.0 file (the signature does not match)\n";
    return false;
}

int ListFile(const std::string& fileName, std::ostream& out, std::ostream& errors) {
    return ListFile(FileSpan::WholeFile(fileName), out, errors);
}

namespace {

// The listing's text, gathered in one buffer and handed to the stream in large pieces; every
// text from the file escaped as PrintableText does.
class ListingWriter {
public:
    // The spare 1024 bytes leave room for the line that takes the buffer past FlushAt, so that it
    // seldom has to grow.
    explicit ListingWriter(std::ostream& out) : out_(out) { buffer_.reserve(FlushAt + 1024); }
    // A copy would hold the same pending text and write it a second time from its own destructor.
    ListingWriter(const ListingWriter&) = delete;
    ListingWriter& operator=(const ListingWriter&) = delete;
    // Writes what is left below the FlushAt mark; without this the end of a listing would be lost.
    ~ListingWriter() { Flush(); }

    void Line(std::string_view line) {
        buffer_ += line;
        EndLine();
    }
    void Text(std::string_view caption, std::string_view text) {
        buffer_ += caption;
        AppendPrintable(text);
        EndLine();
    }
    void Number(std::string_view caption, std::int32_t number) {
        buffer_ += caption;
        AppendNumber(number);
        EndLine();
    }
    void EntryParts(std::string_view hash, std::int32_t id, std::string_view open,
                    std::string_view label, std::string_view middle, std::string_view type,
                    std::string_view close) {
        buffer_ += hash;
        AppendNumber(id);
        buffer_ += open;
        AppendPrintable(label);
        buffer_ += middle;
        AppendPrintable(type);
        buffer_ += close;
        EndLine();
    }

private:
    static constexpr std::size_t FlushAt = std::size_t{1} << 16;

    // Plain ASCII from 0x20 to 0x7E is copied straight in, and the conversion is made only for
    // text that needs it. The casts keep bytes above 0x7F from comparing as negative.
    void AppendPrintable(std::string_view text) {
        const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
        });
        if (plain) {
            buffer_ += text;
        } else {
            buffer_ += PrintableText(text);
        }
    }
    void AppendNumber(std::int32_t number) {
        // The longest value, -2147483648, takes 11 characters, so to_chars cannot run out of room.
        std::array<char, 12> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        buffer_.append(digits.data(), end);
    }
    void EndLine() {
        buffer_.push_back('\n');
        // Checked at line ends only, so a piece handed to the stream ends with a whole line.
        if (buffer_.size() >= FlushAt) {
            Flush();
        }
    }
    void Flush() {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }

    std::ostream& out_;
    std::string buffer_;
};

// A chunk header as the listing keeps it: its bytes, where it is, and the body bytes present.
struct ListedHeader {
    std::array<std::uint8_t, ChunkHeaderSize> Bytes{};
    std::int64_t Offset = 0;
    std::int32_t DataSize = 0;
};

// Cuts a fixed-width field at its first NUL, or keeps the full width when there is none. The view
// points into the header's bytes, so the header must outlive it.
std::string_view FieldView(const ListedHeader& header, std::size_t start, std::size_t width) {
    const auto* begin = reinterpret_cast<const char*>(header.Bytes.data()) + start;
    const std::string_view field(begin, width);
    return field.substr(0, field.find('\0'));
}

// The fields as a record read from the same bytes would have them.
ResourceFields FieldsOf(const ListedHeader& header) {
    // Wraps the stored bytes again so that Id and Size are decoded by the same code as during the
    // walk.
    const ChunkHeaderBytes bytes{header.Offset, header.Bytes};
    const auto offset = static_cast<std::int32_t>(header.Offset);
    return {FieldView(header, 0, 4),
            FieldView(header, 12, 64),
            static_cast<std::int32_t>(BigEndianToInt(bytes.Bytes.subspan(10, 2), 2)),
            bytes.Id(),
            offset,
            bytes.Size(),
            static_cast<std::int32_t>(header.Offset + ChunkHeaderSize),
            header.DataSize};
}

std::vector<ListedHeader> ReadListedHeaders(const FileSpan& span) {
    std::vector<ListedHeader> headers;
    auto file = span.Open();
    // A file that no longer opens gives an empty list, not an error.
    if (!file) {
        return headers;
    }
    WalkChunkHeaders(*file, [&](const ChunkHeaderBytes& found) {
        ListedHeader& header = headers.emplace_back();
        // Copied because the headers are used after the walk, when its own view of the bytes need
        // not be valid.
        std::copy(found.Bytes.begin(), found.Bytes.end(), header.Bytes.begin());
        header.Offset = found.Offset;
        // The body bytes really there, kept beside the size the header declares, since a file may
        // end inside a chunk.
        header.DataSize = static_cast<std::int32_t>(
            BodyBytesPresent(*file, found.Size(), found.Offset + ChunkHeaderSize));
        return true;
    });
    return headers;
}

} // namespace

int ListFile(const FileSpan& file, std::ostream& out, std::ostream& errors) {
    FileSummary summary;
    try {
        summary = ReadFileSummary(file);
    } catch (const FileOpenError& error) {
        errors << PrintableUtf8(error.what()) << '\n';
        return 1;
    }
    if (!CheckAccepted(summary, file.Name(), out, errors)) {
        return 1;
    }
    PrintLines(out, summary.Lines);
    // Headers only, kept as their bytes: no record, no body, no text until it is written.
    const std::vector<ListedHeader> headers = ReadListedHeaders(file);
    // Created after the summary lines are written, so its buffered text follows them; its
    // destructor writes the rest on return.
    ListingWriter writer(out);
    writer.Line("*File*");
    for (const ListedHeader& header : headers) {
        WriteResourceListEntry(writer, FieldsOf(header));
    }
    // A second pass over the same headers, because the details come after the complete list of
    // entries.
    for (const ListedHeader& header : headers) {
        WriteResourceDetailLines(writer, FieldsOf(header));
    }
    return 0;
}
