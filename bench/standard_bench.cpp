// The standard rules' counters, the one of masks and the plain reference,
// over one file held in memory, fed in regions of up to 1 MiB that end
// after a line feed as the reader hands them out, on one thread; prints the
// throughput of each for each language.
//   ruvo-standard-bench FILE [ROUNDS]
// (a file holding a whole corpus: cat every file of /usr/include into one)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/standard_block_counter.h"
#include "engine/standard_counter.h"

namespace ruvo {
namespace {

constexpr std::size_t kRegion = 1 << 20;

template <class Counter>
double CountOnce(const std::vector<unsigned char>& text, SourceLanguage language, StandardCounts& counts)
{
    static Counter counter;
    const auto start = std::chrono::steady_clock::now();
    counter.Begin(language, TextEncoding::Utf8);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t size = std::min(kRegion, text.size() - at);
        const auto* lineFeed = static_cast<const unsigned char*>(::memrchr(text.data() + at, '\n', size));
        if (lineFeed != nullptr && at + size < text.size()) size = static_cast<std::size_t>(lineFeed - text.data()) + 1 - at;
        counter.Feed(text.data() + at, size);
        at += size;
    }
    counts = counter.Finish();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int Main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: ruvo-standard-bench FILE [ROUNDS]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "ruvo-standard-bench: cannot open %s\n", argv[1]);
        return 1;
    }
    const std::vector<unsigned char> text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::printf("%s: %zu bytes, best of %d rounds\n", argv[1], text.size(), rounds);
    const struct {
        const char* name;
        SourceLanguage language;
    } languages[] = {{"c", SourceLanguage::C},
                     {"c++", SourceLanguage::Cpp},
                     {"java", SourceLanguage::Java},
                     {"html", SourceLanguage::Html}};
    const struct {
        const char* name;
        double (*count)(const std::vector<unsigned char>&, SourceLanguage, StandardCounts&);
    } counters[] = {{"masks", CountOnce<StandardBlockCounter>}, {"reference", CountOnce<StandardLineCounter>}};
    for (const auto& [name, language] : languages) {
        for (const auto& [counterName, count] : counters) {
            StandardCounts counts;
            double best = 0;
            for (int round = 0; round < rounds; ++round) {
                const double seconds = count(text, language, counts);
                if (round == 0 || seconds < best) best = seconds;
            }
            std::printf("%-5s %-9s lines %lld  source %lld  comment %lld  blank %lld  seconds %.3f  MB/s %.1f\n", name,
                        counterName, static_cast<long long>(counts.totalLines),
                        static_cast<long long>(counts.sourceLines), static_cast<long long>(counts.commentLines),
                        static_cast<long long>(counts.blankLines), best, static_cast<double>(text.size()) / 1e6 / best);
        }
    }
    return 0;
}

}  // namespace
}  // namespace ruvo

int main(int argc, char* argv[]) { return ruvo::Main(argc, argv); }
