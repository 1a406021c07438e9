// Peak memory of an audit: 100,000 expected codes set, and 100,000 distinct
// tags (the expected codes, in random order) read through the whole reader
// path, one frame per notification. Prints the resident set of the empty
// program and the peak of the whole process (target: under 64 MB). A program
// of its own: the peak belongs to the process.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "reader_link_setup.h"
#include "scan_workload.h"

namespace {

// Kilobytes of a /proc/self/status field (VmRSS, VmHWM).
long statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::stol(line.substr(prefix.size()));
    return -1;
}

double mib(long kib) { return double(kib) / 1024.0; }

}  // namespace

int main() {
    using namespace stocura;
    const long emptyProgram = statusKiB("VmHWM");
    std::size_t tags = 0;
    long peakAtEnd = 0;
    {
        const bench::Workload w = bench::distinctReads(100000, 100000, true);
        bench::ReaderLinkSetup setup;
        RealAuditScanNotifier& engine = setup.scanningEngine(w.expected);
        setup.send(w.stream, w.frameSizes);
        tags = engine.state().scannedTags.size();
        std::printf("tags read:                 %zu\n", tags);
        peakAtEnd = statusKiB("VmRSS");
        std::printf("resident at the end:       %.1f MiB\n", mib(peakAtEnd));
    }
    std::printf("empty program (peak):      %.1f MiB\n", mib(emptyProgram));
    // The kernel updates the high-water mark lazily: take the larger of the two.
    const long peak = std::max(peakAtEnd, statusKiB("VmHWM"));
    std::printf("whole process, peak:       %.1f MiB (target: under 64 MB)\n", mib(peak));
    return tags == 100000 ? 0 : 1;
}
