#include "platform/cp932_codec.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>

namespace ruvo {

namespace {

constexpr const char* kCp932 = "CP932";
constexpr const char* kUtf8 = "UTF-8";

class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~IconvHandle()
    {
        if (valid()) iconv_close(handle_);
    }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return handle_; }

private:
    iconv_t handle_;
};

// One descriptor per direction and thread, opened on first use: opening one
// costs far more than converting a name, and a report converts every name;
// a thread of its own keeps the codec free of shared state.
const IconvHandle& Descriptor(const char* to)
{
    thread_local const IconvHandle toCp932(kCp932, kUtf8);
    thread_local const IconvHandle toUtf8(kUtf8, kCp932);
    return to == kCp932 ? toCp932 : toUtf8;
}

std::optional<std::string> Convert(const char* to, std::string_view input)
{
    const IconvHandle& cd = Descriptor(to);
    if (!cd.valid()) return std::nullopt;
    // A conversion that failed half-way may have left the descriptor in a state.
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);

    // Enough for encoding; decoding may need up to three times more, which
    // E2BIG reports.
    std::string output(input.size() + 16, '\0');
    std::size_t written = 0;
    // iconv never writes through its input pointer; the cast only suits its C signature.
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    bool flushing = false;
    for (;;) {
        char* out = output.data() + written;
        std::size_t outLeft = output.size() - written;
        // The flush call writes any pending shift sequence; CP932 has none,
        // but it also rejects a truncated trailing sequence consistently.
        const std::size_t result = flushing ? iconv(cd.get(), nullptr, nullptr, &out, &outLeft)
                                            : iconv(cd.get(), &in, &inLeft, &out, &outLeft);
        written = static_cast<std::size_t>(out - output.data());
        if (result != static_cast<std::size_t>(-1)) {
            if (flushing) break;
            flushing = true;
            continue;
        }
        if (errno != E2BIG) return std::nullopt;  // EILSEQ or a truncated sequence (EINVAL)
        output.resize(output.size() * 2);
    }
    output.resize(written);
    return output;
}

// ASCII reads the same in both, and most names and every count are ASCII.
bool IsAscii(std::string_view text)
{
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> Utf8ToCp932(std::string_view utf8)
{
    if (IsAscii(utf8)) return std::string(utf8);
    auto encoded = Convert(kCp932, utf8);
    if (!encoded) return std::nullopt;
    const auto decoded = Convert(kUtf8, *encoded);
    if (!decoded || *decoded != utf8) return std::nullopt;
    return encoded;
}

std::optional<std::string> Cp932ToUtf8(std::string_view cp932)
{
    if (IsAscii(cp932)) return std::string(cp932);
    return Convert(kUtf8, cp932);
}

}  // namespace ruvo
