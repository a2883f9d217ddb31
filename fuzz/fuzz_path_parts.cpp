// SplitPath and LowerAscii on any bytes.
// Invariants:
//  - directory + fileName + extension is the path itself, in that order;
//  - directory is empty or ends in '/'; fileName and extension hold no '/';
//  - extension is empty or starts with '.' and holds no further '.';
//  - with no '.' after the last '/', extension is empty;
//  - LowerAscii keeps the length and changes only 'A'..'Z', to 'a'..'z'.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/path_parts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const ruvo::PathParts parts = ruvo::SplitPath(input);

    FUZZ_CHECK(std::string(parts.directory) + std::string(parts.fileName) + std::string(parts.extension) == input);
    // The parts are views into the input, laid end to end.
    FUZZ_CHECK(parts.directory.empty() || parts.directory.data() == input.data());
    FUZZ_CHECK(parts.directory.empty() || parts.directory.back() == '/');
    FUZZ_CHECK(parts.fileName.find('/') == std::string_view::npos);
    FUZZ_CHECK(parts.extension.find('/') == std::string_view::npos);
    if (!parts.extension.empty()) {
        FUZZ_CHECK(parts.extension.front() == '.');
        FUZZ_CHECK(parts.extension.find('.', 1) == std::string_view::npos);
    }
    const std::size_t slash = input.rfind('/');
    const std::string_view last = std::string_view(input).substr(slash == std::string::npos ? 0 : slash + 1);
    FUZZ_CHECK(parts.extension.empty() == (last.find('.') == std::string_view::npos));
    FUZZ_CHECK(parts.directory.size() == input.size() - last.size());

    const std::string lower = ruvo::LowerAscii(input);
    FUZZ_CHECK(lower.size() == input.size());
    for (std::size_t i = 0; i < input.size(); ++i) {
        const char c = input[i];
        if (c >= 'A' && c <= 'Z') {
            FUZZ_CHECK(lower[i] == c - 'A' + 'a');
        } else {
            FUZZ_CHECK(lower[i] == c);
        }
    }
    return 0;
}
