// ruvo-make-tree FOLDER FILES: fills FOLDER with FILES small countable files
// (.c .h .java .html, a few lines each), three folder levels deep with one
// wide folder in every 50. The same FILES always gives the same tree, and
// every size has the same shape, so times of two sizes compare.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr unsigned kFanOut = 20;         // folders in a folder, on each level
constexpr unsigned kNarrowFiles = 30;    // files in most leaf folders
constexpr unsigned kWideFiles = 2000;    // files in every 50th leaf folder
constexpr unsigned kWideEvery = 50;

unsigned FilesIn(unsigned leaf) { return leaf % kWideEvery == kWideEvery - 1 ? kWideFiles : kNarrowFiles; }

std::string LeafPath(unsigned leaf) {
    return "d" + std::to_string(leaf / (kFanOut * kFanOut)) + "/d" + std::to_string(leaf / kFanOut % kFanOut) +
           "/d" + std::to_string(leaf % kFanOut);
}

// Code, comment and blank lines in each language, a little different in
// every file so that no two are alike.
std::string Content(unsigned long file) {
    const std::string k = std::to_string(file);
    const std::string extra(file % 3, '\n');
    switch (file % 10) {
    case 0: case 1: case 2: case 3:
        return "/* file " + k + " */\n#include \"f" + k + ".h\"\n\nint f" + k + "(int x)\n{\n    return x + " + k +
               "; // sum\n}\n" + extra;
    case 4: case 5: case 6:
        return "#pragma once\n/* declarations of file " + k + " */\n\nint f" + k + "(int x);\n" + extra;
    case 7: case 8:
        return "// file " + k + "\nclass C" + k + " {\n    /* the value */\n    int v = " + k + ";\n\n}\n" + extra;
    default:
        return "<!DOCTYPE html>\n<!-- page " + k + " -->\n<html>\n<body>\n<p>" + k + "</p>\n\n</body>\n</html>\n" +
               extra;
    }
}

std::string_view Extension(unsigned long file) {
    constexpr std::string_view kByDigit[] = {".c", ".c", ".c", ".c", ".h", ".h", ".h", ".java", ".java", ".html"};
    return kByDigit[file % 10];
}

bool WriteFile(const std::string& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

struct Leaf {
    unsigned index;
    unsigned long firstFile;
    unsigned files;
};

// Leaves split among threads by index: creating files is bound by the file
// system's per-folder locks, which distinct folders do not share.
bool WriteLeaves(const std::filesystem::path& root, const std::vector<Leaf>& leaves, unsigned first, unsigned step) {
    for (unsigned i = first; i < leaves.size(); i += step) {
        const std::string folder = (root / LeafPath(leaves[i].index)).string();
        for (unsigned long file = leaves[i].firstFile; file < leaves[i].firstFile + leaves[i].files; ++file) {
            const std::string path = folder + "/f" + std::to_string(file) + std::string(Extension(file));
            if (!WriteFile(path, Content(file))) {
                std::fprintf(stderr, "ruvo-make-tree: %s: %s\n", path.c_str(), std::strerror(errno));
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long total = 0;
    const std::string_view count = argc == 3 ? argv[2] : "";
    if (argc != 3 || std::from_chars(count.data(), count.data() + count.size(), total).ptr != count.data() + count.size() ||
        total == 0) {
        std::fprintf(stderr, "usage: ruvo-make-tree FOLDER FILES\n");
        return 2;
    }
    std::vector<Leaf> leaves;
    for (unsigned long made = 0; made < total;) {
        const auto index = static_cast<unsigned>(leaves.size());
        const unsigned files = static_cast<unsigned>(std::min<unsigned long>(FilesIn(index), total - made));
        leaves.push_back({index, made, files});
        made += files;
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(argv[1]) / LeafPath(index), error);
        if (error) {
            std::fprintf(stderr, "ruvo-make-tree: %s: %s\n", argv[1], error.message().c_str());
            return 1;
        }
    }
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<char> ok(threads, 0);
    {
        std::vector<std::jthread> workers;
        for (unsigned t = 0; t < threads; ++t)
            workers.emplace_back([&, t] { ok[t] = WriteLeaves(argv[1], leaves, t, threads); });
    }
    for (const char good : ok)
        if (!good) return 1;
    std::printf("%lu files in %zu leaf folders\n", total, leaves.size());
    return 0;
}
