#include "engine/standard_html_rules.h"

#include <cstring>
#include <iterator>
#include <string_view>

#include "engine/standard_characters.h"

namespace ruvo {

namespace {

// What may follow '<' in text; the element names want a byte that ends
// them after them.
constexpr std::string_view kMarkers[] = {"!--", "comment>", "script", "style"};
enum Marker { kComment, kCommentElement, kScript, kStyle };
constexpr unsigned char kAllMarkers = (1u << std::size(kMarkers)) - 1;

constexpr std::string_view kCommentElementClose = "</comment>";
constexpr std::string_view kScriptEnd = "</script";
constexpr std::string_view kStyleEnd = "</style";

unsigned char Lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c | 0x20) : c; }

// After an element's name (in either tag): a blank, '/' or '>'. The line
// feed, too, is handled at the line end.
bool EndsName(unsigned char c) { return IsStandardBlank(c) || c == '/' || c == '>'; }

}  // namespace

void HtmlRules::Begin() { *this = HtmlRules{}; }

std::string_view HtmlRules::EndTag() const { return style_ ? kStyleEnd : kScriptEnd; }

void HtmlRules::Scan(const unsigned char* characters, std::size_t count, LineTally& tally)
{
    ScanLines(
        characters, count, line_, tally, [this](const unsigned char* s, std::size_t n) { Run(s, n); },
        [this] { EndLine(); });
}

// Stretches up to the next byte that may matter are taken whole.
void HtmlRules::Run(const unsigned char* s, std::size_t count)
{
    std::size_t i = 0;
    while (i < count) {
        switch (mode_) {
        case Mode::Text:
            i = FindMarking(s, i, count, '<', line_.code);
            break;
        case Mode::Comment:
            if (matched_ == 0) i = FindMarking(s, i, count, '-', line_.comment);
            break;
        case Mode::CommentElement:
            if (matched_ == 0) i = FindMarking(s, i, count, '<', line_.comment);
            break;
        case Mode::Content:
            if (matched_ == 0) {
                const auto* tag = static_cast<const unsigned char*>(std::memchr(s + i, '<', count - i));
                const std::size_t end = tag != nullptr ? static_cast<std::size_t>(tag - s) : count;
                embedded_.Run(s + i, end - i, line_);
                i = end;
            }
            break;
        case Mode::Tag:
        case Mode::StartTag:
            break;
        }
        if (i < count) Step(s[i++]);
    }
}

void HtmlRules::Run(const unsigned char* s, std::size_t count, LineMarks& marks)
{
    line_ = marks;
    Run(s, count);
    marks = line_;
}

void HtmlRules::EndLine(LineMarks& marks)
{
    line_ = marks;
    EndLine();
    marks = line_;
    line_ = LineMarks{};
}

void HtmlRules::Finish(LineTally& tally)
{
    FinishLines(line_, tally, [this] { EndLine(); });
}

void HtmlRules::Step(unsigned char c)
{
    switch (mode_) {
    case Mode::Text:
        StepText(c);
        return;
    case Mode::Tag:
        StepTag(c);
        return;
    case Mode::StartTag:
        StepStartTag(c);
        return;
    case Mode::Comment:
        StepComment(c);
        return;
    case Mode::CommentElement:
        StepCommentElement(c);
        return;
    case Mode::Content:
        StepContent(c);
        return;
    }
}

void HtmlRules::EndLine()
{
    switch (mode_) {
    case Mode::Tag:
        line_.code = true;
        if (ElementNamed()) {
            OpenStartTag();
        } else {
            mode_ = Mode::Text;
        }
        break;
    case Mode::Comment:
    case Mode::CommentElement:
        matched_ = 0;
        break;
    case Mode::Content:
        if (matched_ == EndTag().size()) {
            line_.code = true;
            mode_ = Mode::Text;
            break;
        }
        ReplayEndTag();
        embedded_.EndLine(line_);
        break;
    case Mode::Text:
    case Mode::StartTag:
        break;
    }
}

void HtmlRules::StepText(unsigned char c)
{
    if (c == '<') {
        // Marked when the tag shows whether it opens a comment.
        mode_ = Mode::Tag;
        matched_ = 0;
        candidates_ = kAllMarkers;
    } else if (!IsStandardBlank(c)) {
        line_.code = true;
    }
}

// A marker's bytes after '<' hold no '<', so a failed match starts again
// only at the byte that failed it.
void HtmlRules::StepTag(unsigned char c)
{
    if (ElementNamed() && EndsName(c)) {
        line_.code = true;
        OpenStartTag();
        StepStartTag(c);
        return;
    }
    unsigned char alive = 0;
    for (unsigned k = 0; k < std::size(kMarkers); ++k) {
        const std::string_view name = kMarkers[k];
        if ((candidates_ & (1u << k)) != 0 && matched_ < name.size() && Lower(c) == name[matched_]) {
            alive = static_cast<unsigned char>(alive | (1u << k));
        }
    }
    if (alive == 0) {
        line_.code = true;
        mode_ = Mode::Text;
        StepText(c);
        return;
    }
    candidates_ = alive;
    ++matched_;
    if (alive == 1u << kComment && matched_ == kMarkers[kComment].size()) {
        line_.comment = true;
        mode_ = Mode::Comment;
        matched_ = 0;
    } else if (alive == 1u << kCommentElement && matched_ == kMarkers[kCommentElement].size()) {
        line_.comment = true;
        mode_ = Mode::CommentElement;
        matched_ = 0;
    }
}

bool HtmlRules::ElementNamed() const
{
    return (candidates_ == 1u << kScript && matched_ == kMarkers[kScript].size()) ||
           (candidates_ == 1u << kStyle && matched_ == kMarkers[kStyle].size());
}

void HtmlRules::OpenStartTag()
{
    style_ = candidates_ == 1u << kStyle;
    attributeQuote_ = 0;
    mode_ = Mode::StartTag;
}

// A '>' inside a quoted attribute value does not end the tag.
void HtmlRules::StepStartTag(unsigned char c)
{
    if (!IsStandardBlank(c)) line_.code = true;
    if (attributeQuote_ != 0) {
        if (c == attributeQuote_) attributeQuote_ = 0;
    } else if (c == '"' || c == '\'') {
        attributeQuote_ = c;
    } else if (c == '>') {
        embedded_.Begin(style_ ? kCssDialect : kJavaScriptDialect);
        mode_ = Mode::Content;
        matched_ = 0;
    }
}

// matched_ counts the dashes before a possible '>', at most two: the end
// "-->" must come after the whole "<!--".
void HtmlRules::StepComment(unsigned char c)
{
    if (IsStandardBlank(c)) {
        matched_ = 0;
        return;
    }
    line_.comment = true;
    if (c == '-') {
        if (matched_ < 2) ++matched_;
    } else {
        if (c == '>' && matched_ == 2) mode_ = Mode::Text;
        matched_ = 0;
    }
}

void HtmlRules::StepCommentElement(unsigned char c)
{
    if (!IsStandardBlank(c)) line_.comment = true;
    if (Lower(c) == kCommentElementClose[matched_]) {
        if (++matched_ == kCommentElementClose.size()) {
            mode_ = Mode::Text;
            matched_ = 0;
        }
    } else {
        matched_ = c == '<' ? 1 : 0;
    }
}

// The end tag ends the element wherever it stands, inside a string or a
// comment of the embedded language too, so its bytes are held back from
// that language until they turn out not to be one.
void HtmlRules::StepContent(unsigned char c)
{
    const std::string_view end = EndTag();
    if (matched_ == end.size()) {
        if (EndsName(c)) {
            line_.code = true;
            mode_ = Mode::Text;
            matched_ = 0;
            StepText(c);
            return;
        }
        ReplayEndTag();
    } else if (matched_ > 0) {
        if (Lower(c) == end[matched_]) {
            ++matched_;
            return;
        }
        ReplayEndTag();
    }
    if (c == '<') {
        matched_ = 1;
    } else {
        embedded_.Run(&c, 1, line_);
    }
}

void HtmlRules::ReplayEndTag()
{
    const std::string_view end = EndTag();
    embedded_.Run(reinterpret_cast<const unsigned char*>(end.data()), matched_, line_);
    matched_ = 0;
}

}  // namespace ruvo
