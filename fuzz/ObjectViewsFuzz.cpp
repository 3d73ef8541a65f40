// The field views of the object chunks and the hex view: the first byte picks the chunk type
// (fuzz/ObjectTypes.h), the rest is the body. The other chunks a view reads from (routine
// labels, constant labels, slot names, the chunk table of the map) are a fixed small file
// written with testkit.

#include "FuzzInput.h"
#include "ObjectTypes.h"

#include "iff/Limits.h"
#include "objects/FieldViews.h"
#include "objects/HexDump.h"
#include "objects/TextDump.h"
#include "testkit/IffWriter.h"
#include "testkit/ObjectWriter.h"
#include "testkit/TableWriter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

// What the views look up: two labelled routines, the labels of constants 4096, slot names.
MemoryChunkSource& Companions() {
    static MemoryChunkSource source([] {
        testkit::IffWriter file;
        file.Chunk("BHAV", 4096, "Init", testkit::BhavBody({{.Opcode = 8192}}));
        file.Chunk("BHAV", 8192, "Semi", testkit::BhavBody({}));
        file.Chunk("TRCN", 4096, "labels", testkit::TrcnBody({"a", "b"}));
        file.Chunk("STR#", 257, "slot names", testkit::CountedStringTable({"Seat"}));
        return file.Build();
    }());
    return source;
}

// Every view keeps these promises whatever the bytes.
void CheckRows(const FieldRows& rows, std::size_t bodySize) {
    if (static_cast<std::int64_t>(rows.size()) > MaxFieldRows + 1) {
        fuzz::Fail("more rows than the limit");
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool last = i + 1 == rows.size();
        if (!last && (rows[i].Field == CutShortField || rows[i].Field == UnreadField)) {
            fuzz::Fail("a cut or unread row before the last row");
        }
        // A value holds at most the body's bytes, in hex beside their reading.
        if (rows[i].Value.size() > 4 * bodySize + 128) {
            fuzz::Fail("a value longer than its bytes");
        }
        if (rows[i].Link && rows[i].Link->Type.empty()) {
            fuzz::Fail("a link without a type");
        }
    }
    const auto lines = FieldLines(rows);
    if (lines.size() != rows.size() ||
        std::any_of(lines.begin(), lines.end(),
                    [](const std::string& line) { return line.find('\n') != std::string::npos; })) {
        fuzz::Fail("a dump line that is not one row");
    }
}

void CheckHexDump(std::span<const std::uint8_t> body) {
    const HexDump dump(std::make_shared<const std::vector<std::uint8_t>>(body.begin(), body.end()));
    std::size_t bytes = 0;
    for (std::size_t row = 0; row < dump.RowCount(); ++row) {
        const HexRow shown = dump.Row(row);
        if (shown.Text.size() > HexDump::BytesPerRow || shown.Offset != bytes) {
            fuzz::Fail("a hex row out of place");
        }
        bytes += shown.Text.size();
    }
    if (bytes != body.size()) {
        fuzz::Fail("the hex rows do not hold every byte");
    }
    for (const std::size_t length : {1, 2, 4}) {
        const std::size_t readings = ReadValues(dump.Range(0, length)).size();
        if (body.size() >= length && readings == 0) {
            fuzz::Fail("a whole value has no reading");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> body(data + 1, size - 1);
    const auto type = fuzz::ObjectTypes[data[0] % fuzz::ObjectTypes.size()];
    CIFFType chunk = fuzz::RecordOf(std::string(type), body);
    chunk.ResourceId = 4096;
    chunk.Offset = 400;
    static const std::vector<CIFFType> companions = fuzz::TableOf(Companions());
    std::vector<CIFFType> table = companions;
    table.push_back(chunk);
    if (!HasFieldView(chunk)) {
        fuzz::Fail("an object chunk without a field view");
    }
    CheckRows(ReadFieldView(Companions(), chunk, FieldViewContext(table)), body.size());
    CheckHexDump(body);
    return 0;
}
