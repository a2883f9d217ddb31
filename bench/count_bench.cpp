// Counts a corpus on one thread and prints the throughput.
//   ruvo-bench [FOLDER] [ROUNDS]
// (default: /usr/include, 3 rounds)

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/file_counter.h"
#include "engine/folder_scan.h"

namespace ruvo {
namespace {

struct Totals {
    long long lines = 0;
    long long source = 0;
    long long comment = 0;
};

// One counter and one set of counts serve the whole list. The totals start from zero here, so
// after several rounds they hold one round's sums, not all of them added up.
double CountAll(const std::vector<std::string>& files, Totals& totals)
{
    FileCounter counter;
    FileCounts counts;
    FileError error;
    totals = Totals{};
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& path : files) {
        if (counter.Count(path, counts, error) == CountOutcome::Counted) {
            totals.lines += counts.totalLines;
            totals.source += counts.sourceLines;
            totals.comment += counts.commentLines;
        }
        // Also runs after a file that was not counted, so nothing it left behind reaches the next
        // one.
        ResetFileCounts(counts);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Measure(const std::vector<std::string>& files, long long bytes, int rounds)
{
    Totals totals;
    double best = 0;
    for (int round = 0; round < rounds; ++round) {
        const double seconds = CountAll(files, totals);
        // The first round is taken as it is, since no time could beat the initial 0. Rounds of
        // 0.9, 0.5 and 0.6 seconds give 0.5.
        if (round == 0 || seconds < best) best = seconds;
    }
    // A megabyte is a million bytes here: 50,000,000 bytes in 0.5 seconds print as 100.0.
    std::printf("files %zu  bytes %lld  lines %lld  source %lld  comment %lld  seconds %.3f  MB/s %.1f\n",
                files.size(), bytes, totals.lines, totals.source, totals.comment, best,
                static_cast<double>(bytes) / 1e6 / best);
}

int Main(int argc, char* argv[])
{
    const std::string corpus = argc > 1 ? argv[1] : "/usr/include";
    // atoi gives 0 for text that is no number, which max raises to 1, so Measure has at least one
    // time to report.
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::vector<std::string> files;
    long long bytes = 0;
    FolderScanCallbacks callbacks;
    callbacks.addFile = [&](const std::string& path) {
        struct stat info;
        // A file whose stat fails adds no bytes but is still listed for counting.
        if (::stat(path.c_str(), &info) == 0) bytes += info.st_size;
        files.push_back(path);
        return true;
    };
    // Fills files and bytes through the callback, so it has to come before Measure; the scan is
    // not part of the time.
    ScanFolder(corpus, callbacks);
    std::printf("corpus %s, best of %d rounds (the first warms the page cache)\n", corpus.c_str(), rounds);

    Measure(files, bytes, rounds);
    return 0;
}

}  // namespace
}  // namespace ruvo

int main(int argc, char* argv[]) { return ruvo::Main(argc, argv); }
