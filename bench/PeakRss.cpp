// Prints the peak resident memory of this process, before and after one job on a file, in KiB:
//   chunkscope_peak_rss table FILE      reads the chunk table of FILE
//   chunkscope_peak_rss read FILE       reads FILE into one buffer (the floor of the table)
//   chunkscope_peak_rss read-once FILE  reads FILE once through one 64 KiB block, as cat does
//   chunkscope_peak_rss list FILE       lists FILE as `chunkscope --list` does, output dropped
//   chunkscope_peak_rss objects PATH    prints the catalogue of PATH as `chunkscope --objects
//                                       PATH --no-cache` does, output dropped
//   chunkscope_peak_rss chunks-bare DIR reads every chunk of every IFF file under DIR (the
//                                       floor of the catalogue)
// A program of its own, so the figure is not blurred by what a benchmark run holds already.

#include "BenchFiles.h"
#include "iff/ChunkTable.h"
#ifdef CHUNKSCOPE_LIST_JOB
#include "DiscardingStream.h"
#include "console/CommandLine.h"
#include "console/ObjectsCommand.h"
#endif
#include "BenchCatalogue.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The high-water mark of this program's own memory. Not getrusage: its maximum carries over
// the resident size of the process that started this one (a benchmark holding hundreds of
// megabytes, say) through the exec.
long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// What the job kept or read: 0 when it failed.
std::size_t RunJob(const std::string& job, const std::string& path) {
    if (job == "table") {
        return ReadChunkTable(path).size();
    }
    if (job == "read") {
        return static_cast<std::size_t>(bench::ReadWholeFile(path).Size);
    }
    if (job == "read-once") {
        return static_cast<std::size_t>(std::max<std::int64_t>(0, bench::ReadFileOnce(path)));
    }
#ifdef CHUNKSCOPE_LIST_JOB
    if (job == "list") {
        bench::DiscardingStream nowhere;
        return ListFile(path, nowhere, nowhere) == 0 ? 1 : 0;
    }
    if (job == "objects") {
        bench::DiscardingStream nowhere;
        return ListObjects({.Path = path}, nowhere, nowhere) == 0 ? 1 : 0;
    }
#endif
    if (job == "chunks-bare") {
        return static_cast<std::size_t>(bench::ReadChunksBare(path));
    }
    std::fprintf(stderr, "unknown job %s\n", job.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(
            stderr,
            "usage: chunkscope_peak_rss table|read|read-once|list|objects|chunks-bare FILE\n");
        return 2;
    }
    const long baseline = PeakKiB();
    const std::size_t kept = RunJob(argv[1], argv[2]);
    const long peak = PeakKiB();
    std::printf("%ld %ld\n", baseline, peak);
    return kept == 0 ? 1 : 0;
}
