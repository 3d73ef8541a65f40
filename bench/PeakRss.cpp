// Prints the peak resident memory of this process, before and after one job on a file, in KiB:
//   chunkscope_peak_rss table FILE   reads the chunk table of FILE
//   chunkscope_peak_rss read FILE    reads FILE into one buffer (the floor)
// A program of its own, so the figure is not blurred by what a benchmark run holds already.

#include "BenchFiles.h"
#include "iff/ChunkTable.h"

#include <cstdio>
#include <string>
#include <sys/resource.h>

namespace {

long PeakKiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: chunkscope_peak_rss table|read FILE\n");
        return 2;
    }
    const std::string mode = argv[1];
    const long baseline = PeakKiB();
    std::size_t kept = 0;
    if (mode == "table") {
        const auto table = ReadChunkTable(argv[2]);
        kept = table.size();
    } else if (mode == "read") {
        const auto whole = bench::ReadWholeFile(argv[2]);
        kept = static_cast<std::size_t>(whole.Size);
    } else {
        std::fprintf(stderr, "unknown job %s\n", argv[1]);
        return 2;
    }
    const long peak = PeakKiB();
    std::printf("%ld %ld\n", baseline, peak);
    return kept == 0 ? 1 : 0;
}
