#pragma once

#include <cstdint>

namespace ruvo {

// The states a scanner carries from one line to the next, numbered 0..4 as
// they always have been. Two types, so that the HTML scanner's own state and
// the C state of its scripts cannot silently change places.

enum class CState : std::int32_t {
    Code = 0,
    BlockComment = 1,
    LineComment = 2,
    StringLiteral = 3,
    CharLiteral = 4,
};

// The outer level of an HTML file; inside a script element a CState goes
// on beside it.
enum class HtmlState : std::int32_t {
    Text = 0,
    MarkupComment = 1,
    QuotedText = 2,
    CommentElement = 3,
    Script = 4,
};

}  // namespace ruvo
