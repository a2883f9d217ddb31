#pragma once

#include <cstddef>
#include <string_view>

#include "engine/standard_c_rules.h"
#include "engine/standard_line_marks.h"

namespace ruvo {

// The standard rules of HTML over the characters of StandardCharacters:
// comments, the comment element, and the script and style elements, whose
// content is JavaScript and CSS. Everything else is code.
class HtmlRules {
public:
    void Begin();
    void Scan(const unsigned char* characters, std::size_t count, LineTally& tally);
    void Finish(LineTally& tally);

    // For a reader that asks what each character marks: characters of a
    // line (never a line feed), and the end of the line, each adding to
    // `marks` what they mark.
    void Run(const unsigned char* characters, std::size_t count, LineMarks& marks);
    void EndLine(LineMarks& marks);

private:
    enum class Mode : unsigned char {
        Text,
        Tag,       // after '<', while it may still open a comment or an element
        StartTag,  // the rest of a script or style element's start tag
        Comment,
        CommentElement,
        Content,  // of a script or style element
    };

    void Run(const unsigned char* s, std::size_t count);
    void Step(unsigned char c);
    void EndLine();
    void StepText(unsigned char c);
    void StepTag(unsigned char c);
    void StepStartTag(unsigned char c);
    void StepComment(unsigned char c);
    void StepCommentElement(unsigned char c);
    void StepContent(unsigned char c);
    bool ElementNamed() const;
    // The end tag of the element the start tag or content belongs to.
    std::string_view EndTag() const;
    void OpenStartTag();
    void ReplayEndTag();

    Mode mode_ = Mode::Text;
    LineMarks line_;
    unsigned char matched_ = 0;     // bytes of the marker or end tag matched so far
    unsigned char candidates_ = 0;  // in a tag, the markers still possible, one bit each
    unsigned char attributeQuote_ = 0;
    bool style_ = false;  // which element the start tag or content belongs to
    CFamilyRules embedded_;
};

}  // namespace ruvo
