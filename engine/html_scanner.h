#pragma once

#include <cstddef>
#include <string_view>

#include "engine/c_scanner.h"

namespace ruvo {

inline constexpr std::string_view kMarkupCommentStart = "<!--";
inline constexpr std::string_view kMarkupCommentEnd = "-->";
inline constexpr std::string_view kCommentElementStart = "<comment>";
inline constexpr std::string_view kCommentElementEnd = "</comment>";
// Only the tag name is compared: attributes may follow it.
inline constexpr std::string_view kScriptStart = "<script";
inline constexpr std::string_view kScriptEnd = "</script>";

// True when the bytes from p on begin with `text`. The line end differs
// from every byte of `text`, so the comparison never runs past it.
inline bool MatchesAt(const PreparedLine& line, std::size_t p, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (line.bytes[p + i] != static_cast<unsigned char>(text[i])) return false;
    }
    return true;
}

// Inside a markup comment or comment element every byte is comment, and a
// double quote hides the end tag until the next double quote on the same
// line. The end tag, when it comes, is comment too and closes the state.
template <class Output>
void StepInsideComment(const PreparedLine& line, std::size_t& p, std::string_view endTag, HtmlState& state,
                       QuoteFlags& quotes, Output& out)
{
    const unsigned char* L = line.bytes.data();
    out.Comment(L[p]);
    if (L[p] == '"' || quotes.inDoubleQuote) {
        quotes.inDoubleQuote = true;
        if (L[p + 1] == '"') {
            out.Comment(L[++p]);
            quotes.inDoubleQuote = false;
        }
    } else if (MatchesAt(line, p, endTag)) {
        for (std::size_t i = 1; i < endTag.size(); ++i) out.Comment(L[++p]);
        state = HtmlState::Text;
    }
}

// Splits one prepared, lower-cased line of an HTML file into code and
// comment bytes; script elements are scanned with the C-family rules.
template <class Output>
void ScanHtmlLine(const PreparedLine& line, HtmlState& state, CState& scriptState, Output& out)
{
    const unsigned char* L = line.bytes.data();
    if (L[0] != '\n') {
        QuoteFlags quotes;
        std::size_t p = 0;
        do {
            if (state == HtmlState::Text) {
                if (MatchesAt(line, p, kMarkupCommentStart)) {
                    state = HtmlState::MarkupComment;
                } else if (L[p] == '"') {
                    state = HtmlState::QuotedText;
                } else if (MatchesAt(line, p, kCommentElementStart)) {
                    state = HtmlState::CommentElement;
                } else if (MatchesAt(line, p, kScriptStart)) {
                    state = HtmlState::Script;
                }
            }
            switch (state) {
            case HtmlState::Text:
                out.Code(L[p]);
                break;
            case HtmlState::MarkupComment:
                StepInsideComment(line, p, kMarkupCommentEnd, state, quotes, out);
                break;
            case HtmlState::QuotedText:
                out.Code(L[p]);
                if (L[p + 1] == '"') {
                    out.Code(L[++p]);
                    state = HtmlState::Text;
                }
                break;
            case HtmlState::CommentElement:
                StepInsideComment(line, p, kCommentElementEnd, state, quotes, out);
                break;
            case HtmlState::Script:
                if (scriptState == CState::Code) scriptState = ClassifyC(line, p);
                if (MatchesAt(line, p, kScriptEnd)) {
                    // The end tag closes the element even inside a script
                    // comment or string, which then stays open.
                    out.Code(L[p]);
                    for (std::size_t i = 1; i < kScriptEnd.size(); ++i) out.Code(L[++p]);
                    state = HtmlState::Text;
                } else {
                    StepC(line, p, scriptState, quotes, out);
                }
                break;
            }
            ++p;
        } while (L[p] != '\n');
    }
    out.EndLine();
}

}  // namespace ruvo
