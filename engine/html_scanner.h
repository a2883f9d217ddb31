#pragma once

#include <cstddef>
#include <string_view>

#include "engine/c_scanner.h"

namespace ruvo {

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
void StepInsideComment(const PreparedLine& line, std::size_t& p, std::string_view endTag, ScanState& scanState,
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
        scanState = HtmlState::Text;
    }
}

// Splits one prepared, lower-cased line of an HTML file into code and
// comment bytes; script elements are scanned with the C-family rules.
template <class Output>
void ScanHtmlLine(const PreparedLine& line, ScanState& scanState, ScanState& scriptState, Output& out)
{
    const unsigned char* L = line.bytes.data();
    if (L[0] != '\n') {
        QuoteFlags quotes;
        std::size_t p = 0;
        do {
            if (scanState == HtmlState::Text) {
                if (MatchesAt(line, p, "<!--")) {
                    scanState = HtmlState::MarkupComment;
                } else if (L[p] == '"') {
                    scanState = HtmlState::QuotedText;
                } else if (MatchesAt(line, p, "<comment>")) {
                    scanState = HtmlState::CommentElement;
                } else if (MatchesAt(line, p, "<script")) {
                    scanState = HtmlState::Script;
                }
            }
            switch (scanState) {
            case HtmlState::Text:
                out.Code(L[p]);
                break;
            case HtmlState::MarkupComment:
                StepInsideComment(line, p, "-->", scanState, quotes, out);
                break;
            case HtmlState::QuotedText:
                out.Code(L[p]);
                if (L[p + 1] == '"') {
                    out.Code(L[++p]);
                    scanState = HtmlState::Text;
                }
                break;
            case HtmlState::CommentElement:
                StepInsideComment(line, p, "</comment>", scanState, quotes, out);
                break;
            case HtmlState::Script:
                if (scriptState == CState::Code) scriptState = ClassifyC(line, p);
                if (MatchesAt(line, p, "</script>")) {
                    // The end tag closes the element even inside a script
                    // comment or string, which then stays open.
                    out.Code(L[p]);
                    for (int i = 0; i < 8; ++i) out.Code(L[++p]);
                    scanState = HtmlState::Text;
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
