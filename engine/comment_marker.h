#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_family.h"
#include "engine/scan_states.h"
#include "engine/standard_c_rules.h"
#include "engine/standard_html_rules.h"
#include "engine/table_rules.h"
#include "engine/text_encoding.h"

namespace ruvo {

struct PreparedLine;

// Bytes [begin, end) of a line.
struct ByteSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const ByteSpan&) const = default;
};

// What a CommentMarker carries from one line to the next: the classifiers'
// states, as they stand between two lines. A copy taken there lets the
// marking start again at that line.
struct CommentMarkerState {
    CountingRules rules = kDefaultCountingRules;
    TextEncoding encoding = TextEncoding::Utf8;
    const CountedExtension* counted = nullptr;
    CState cState = CState::Code;
    HtmlState htmlState = HtmlState::Text;
    CFamilyRules c;
    HtmlRules html;
    TableRules table;
};

// Which bytes of each line of a file are comment, by the classifiers its
// count used, a line at a time, in order from the file's first line: a
// line has a comment byte exactly when it counted as having a comment.
// The fast counters know nothing of this; it reads as the plain line
// reader does, a character at a time where a rule decides late.
class CommentMarker {
public:
    CommentMarker();
    ~CommentMarker();
    CommentMarker(const CommentMarker&) = delete;
    CommentMarker& operator=(const CommentMarker&) = delete;

    void Begin(const CountedExtension& counted, CountingRules rules, TextEncoding encoding);
    const CommentMarkerState& State() const { return state_; }
    void Resume(const CommentMarkerState& state) { state_ = state; }

    // One line as FileLineReader reads it: its bytes without the line
    // feed, and whether one ended it. Skip only carries the state on; Mark
    // also gives the line's comment bytes, in order, each stretch beginning
    // and ending with a byte that is not blank.
    void Skip(std::string_view line, bool lineFeed);
    void Mark(std::string_view line, bool lineFeed, std::vector<ByteSpan>& comments);

private:
    enum Side : unsigned char { kNeither, kCode, kComment };

    // Each byte of the line (or, by the standard rules, each character)
    // gets the side it was read on, in sides_.
    void MarkCompatible(std::string_view line, bool lineFeed, bool keepSides);
    void MarkStandard(std::string_view line, bool lineFeed, bool keepSides);
    void Decode(std::string_view line, bool withWidths);
    void UnmarkBlanks();

    CommentMarkerState state_;
    std::unique_ptr<PreparedLine> prepared_;
    std::string withLineFeed_;
    std::vector<std::size_t> origins_;
    std::vector<unsigned char> characters_;
    std::vector<std::size_t> widths_;
    std::vector<MarkedStretch> stretches_;
    std::vector<Side> characterSides_;  // of each prepared byte, or each character
    std::vector<Side> sides_;           // of each byte of the line
};

}  // namespace ruvo
