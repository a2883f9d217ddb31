// What the details window does when it shows a file's lines: the index of
// the file (each line's kind, place and, every 256 lines, the classifiers'
// state), then the first page and the last, each line with its comment
// bytes; by each rule set, on one thread, the best of some rounds. With
// --compare, what a comparison's details do: the two versions compared
// again, both indexed, and the rows of the inline view made.
//   ruvo-lines-bench FILE [ROUNDS]
//   ruvo-lines-bench --compare OLD NEW [ROUNDS]
// (a file of 100,000 lines: head -n 100000 of every header of /usr/include)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/compared_lines.h"
#include "engine/file_family.h"
#include "engine/line_index.h"

namespace ruvo {
namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int CompareMain(const FilePair& pair, int rounds)
{
    for (const auto rules : {CountingRules::Standard, CountingRules::Compatible}) {
        const char* name = rules == CountingRules::Standard ? "standard" : "compatible";
        if (CountedKindOf(pair.newPath, rules) == nullptr) {
            std::printf("%s: not counted by these rules\n", name);
            continue;
        }
        double best = 1e9;
        ComparedLines lines;
        for (int round = 0; round < rounds; ++round) {
            FileError error;
            const auto start = std::chrono::steady_clock::now();
            if (!CompareLines(pair, rules, lines, error)) {
                std::fprintf(stderr, "ruvo-lines-bench: cannot compare %s\n", error.path.c_str());
                return 1;
            }
            best = std::min(best, Seconds(start));
        }
        std::printf("%s: %zu rows, compared and indexed in %.3f s\n", name, lines.rows.size(), best);
    }
    return 0;
}

int Main(int argc, char* argv[])
{
    if (argc >= 4 && std::string(argv[1]) == "--compare") {
        return CompareMain({argv[2], argv[3]}, argc > 4 ? std::max(1, std::atoi(argv[4])) : 5);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: ruvo-lines-bench FILE [ROUNDS]\n       ruvo-lines-bench --compare OLD NEW [ROUNDS]\n");
        return 2;
    }
    const std::string path = argv[1];
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    constexpr std::size_t kPage = 256;
    for (const auto rules : {CountingRules::Standard, CountingRules::Compatible}) {
        const char* name = rules == CountingRules::Standard ? "standard" : "compatible";
        const CountedExtension* counted = CountedKindOf(path, rules);
        if (counted == nullptr) {
            std::printf("%s: not counted by these rules\n", name);
            continue;
        }
        double indexBest = 1e9;
        double pagesBest = 1e9;
        LineIndex index;
        for (int round = 0; round < rounds; ++round) {
            FileLineReader reader;
            FileError error;
            auto start = std::chrono::steady_clock::now();
            if (!IndexLines(reader, path, *counted, rules, index, error)) {
                std::fprintf(stderr, "ruvo-lines-bench: cannot read %s\n", path.c_str());
                return 1;
            }
            indexBest = std::min(indexBest, Seconds(start));
            start = std::chrono::steady_clock::now();
            std::vector<ShownLine> lines;
            ReadIndexedLines(path, index, 0, kPage, 512, lines, error);
            ReadIndexedLines(path, index, index.Size() - std::min(index.Size(), kPage), kPage, 512, lines, error);
            pagesBest = std::min(pagesBest, Seconds(start) / 2);
        }
        std::printf("%s: %zu lines, index %.3f s, a page of %zu lines %.4f s\n", name, index.Size(), indexBest, kPage,
                    pagesBest);
    }
    return 0;
}

}  // namespace
}  // namespace ruvo

int main(int argc, char* argv[]) { return ruvo::Main(argc, argv); }
