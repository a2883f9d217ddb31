#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/ascii_cr_run.h"
#include "engine/byte_masks.h"

namespace ruvo {

// Strict UTF-8 check that can be fed a file chunk by chunk: no overlong
// forms, no surrogates, nothing above U+10FFFF.
class Utf8Validator {
public:
    void Feed(const unsigned char* data, std::size_t size) { Scan(data, size, false); }

    // Feeds `data` and looks for a CR in the same pass. Returns how many
    // bytes from the start hold none: all, those before the first CR, or
    // those before the byte the check failed on, past which it looks no more.
    std::size_t FeedFindingCr(const unsigned char* data, std::size_t size) { return Scan(data, size, true); }

    // True when everything fed so far is valid and no sequence is cut off.
    bool Complete() const { return valid_ && pending_ == 0; }
    bool Failed() const { return !valid_; }
    void Fail() { valid_ = false; }

private:
    std::size_t Scan(const unsigned char* data, std::size_t size, bool looking)
    {
        const MaskKernel kernel = FastestMaskKernel();
        std::size_t firstCr = size;
        std::size_t i = 0;
        while (valid_ && i < size) {
            if (pending_ == 0) {
                // Source text is mostly ASCII: skip it in vector steps.
                i += looking ? AsciiRunWithoutCr(kernel, data + i, size - i) : AsciiRun(kernel, data + i, size - i);
                if (i == size) break;
                if (data[i] == '\r') {
                    firstCr = i++;
                    looking = false;
                    continue;
                }
                StartSequence(data[i]);
            } else {
                Continue(data[i]);
            }
            if (valid_) ++i;
        }
        return std::min(firstCr, i);
    }

    void Continue(unsigned char b)
    {
        if (b < low_ || b > high_) {
            valid_ = false;
            return;
        }
        low_ = 0x80;
        high_ = 0xBF;
        --pending_;
    }

    void StartSequence(unsigned char b)
    {
        low_ = 0x80;
        high_ = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            pending_ = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            pending_ = 2;
            if (b == 0xE0) low_ = 0xA0;
            if (b == 0xED) high_ = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            pending_ = 3;
            if (b == 0xF0) low_ = 0x90;
            if (b == 0xF4) high_ = 0x8F;
        } else {
            valid_ = false;
        }
    }

    bool valid_ = true;
    int pending_ = 0;
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
};

inline bool IsUtf8(std::string_view text)
{
    Utf8Validator validator;
    validator.Feed(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return validator.Complete();
}

}  // namespace ruvo
