#pragma once

#include <array>
#include <cstddef>

#include "engine/prepared_line.h"
#include "engine/scan_states.h"

namespace ruvo {

// A scanner sends every byte of a line to one side and ends each line once:
//   out.Code(byte); out.Comment(byte); out.EndLine();
// and, for a stretch of bytes that all go to one side,
//   out.CodeRun(bytes, count); out.CommentRun(bytes, count);

// Quoted parts inside a comment; they never outlive the line.
struct QuoteFlags {
    bool inSingleQuote = false;
    bool inDoubleQuote = false;
};

// What the byte at p opens when the scanner stands in plain code.
inline CState ClassifyC(const PreparedLine& line, std::size_t p)
{
    const unsigned char* L = line.bytes.data();
    if (L[p] == '/' && L[p + 1] == '*') return CState::BlockComment;
    if (L[p] == '/' && L[p + 1] == '/') return CState::LineComment;
    if (L[p] == '"') return CState::StringLiteral;
    if (L[p] == '\'') return CState::CharLiteral;
    return CState::Code;
}

// One reader per construct. Each handles the byte at p inside its
// construct and may also take the bytes right after it, leaving p on the
// last byte taken; at the construct's end it sets the state back to Code.

// A single quote inside the comment hides its end until the quote closes;
// after a double quote the end still closes it, with a quote right behind.
template <class Output>
void ReadBlockComment(const PreparedLine& line, std::size_t& p, CState& state, QuoteFlags& quotes, Output& out)
{
    const unsigned char* L = line.bytes.data();
    const unsigned char b = L[p];
    out.Comment(b);
    if (p > 0 && L[p - 1] == '/' && b == '*' && L[p + 1] == '/') {
        // The star of an opening "/*" does not also close it.
    } else if (b == '\'' || quotes.inSingleQuote) {
        quotes.inSingleQuote = true;
        if (L[p + 1] == '\'') {
            out.Comment(L[++p]);
            quotes.inSingleQuote = false;
        }
    } else if (b == '"' || quotes.inDoubleQuote) {
        quotes.inDoubleQuote = true;
        if (line.IsBackslash(p) && L[p + 1] == '"') {
            out.Comment(L[++p]);
            if (L[p + 1] == '"') {
                out.Comment(L[++p]);
                quotes.inDoubleQuote = false;
            }
        } else if (L[p + 1] == '"') {
            out.Comment(L[++p]);
            quotes.inDoubleQuote = false;
        } else if (b == '*' && L[p + 1] == '/') {
            out.Comment(L[++p]);
            if (L[p + 1] == '"') out.Comment(L[++p]);
            quotes.inDoubleQuote = false;
            state = CState::Code;
        }
    } else if (b == '*' && L[p + 1] == '/') {
        out.Comment(L[++p]);
        state = CState::Code;
    }
}

template <class Output>
void ReadLineComment(const PreparedLine& line, std::size_t p, CState& state, Output& out)
{
    out.Comment(line.bytes[p]);
    if (line.bytes[p + 1] == '\n') state = CState::Code;
}

template <class Output>
void ReadStringLiteral(const PreparedLine& line, std::size_t& p, CState& state, Output& out)
{
    const unsigned char* L = line.bytes.data();
    out.Code(L[p]);
    if (line.IsBackslash(p)) {
        if (L[p + 1] == '"') {
            out.Code(L[++p]);
            if (L[p + 1] == '"') {
                out.Code(L[++p]);
                state = CState::Code;
            }
        }
    } else if (L[p + 1] == '"') {
        out.Code(L[++p]);
        state = CState::Code;
    }
}

// A character literal never outlives its line.
template <class Output>
void ReadCharLiteral(const PreparedLine& line, std::size_t& p, CState& state, Output& out)
{
    const unsigned char* L = line.bytes.data();
    out.Code(L[p]);
    if (L[p + 1] == '\'') {
        out.Code(L[++p]);
        state = CState::Code;
    } else if (L[p + 1] == '\n') {
        state = CState::Code;
    }
}

// Hands the byte at p to the reader of the construct the scanner is in.
template <class Output>
void StepC(const PreparedLine& line, std::size_t& p, CState& state, QuoteFlags& quotes, Output& out)
{
    switch (state) {
    case CState::Code:
        out.Code(line.bytes[p]);
        break;
    case CState::BlockComment:
        ReadBlockComment(line, p, state, quotes, out);
        break;
    case CState::LineComment:
        ReadLineComment(line, p, state, out);
        break;
    case CState::StringLiteral:
        ReadStringLiteral(line, p, state, out);
        break;
    case CState::CharLiteral:
        ReadCharLiteral(line, p, state, out);
        break;
    }
}

// Bytes at which a stretch of plain code or of a block comment may change
// state; every other byte there simply goes to the current side.
struct StopBytes {
    std::array<bool, 256> inCode{};
    std::array<bool, 256> inBlockComment{};
    constexpr StopBytes()
    {
        for (unsigned char b : {'/', '"', '\'', '\n'}) inCode[b] = true;
        for (unsigned char b : {'*', '"', '\'', '\n'}) inBlockComment[b] = true;
    }
};
inline constexpr StopBytes kStopBytes;

inline std::size_t NextStop(const unsigned char* L, std::size_t p, const std::array<bool, 256>& stops)
{
    while (!stops[L[p]]) ++p;
    return p;
}

// Splits one prepared line of a C-family file into code and comment bytes.
template <class Output>
void ScanCLine(const PreparedLine& line, CState& state, Output& out)
{
    const unsigned char* L = line.bytes.data();
    QuoteFlags quotes;
    std::size_t p = 0;
    while (L[p] != '\n') {
        // Long stretches of code or comment need no rule: pass them on whole.
        if (state == CState::Code) {
            const std::size_t stop = NextStop(L, p, kStopBytes.inCode);
            if (stop > p) {
                out.CodeRun(L + p, stop - p);
                p = stop;
                continue;
            }
            state = ClassifyC(line, p);
        } else if (state == CState::BlockComment && !quotes.inSingleQuote && !quotes.inDoubleQuote) {
            const std::size_t stop = NextStop(L, p, kStopBytes.inBlockComment);
            if (stop > p) {
                out.CommentRun(L + p, stop - p);
                p = stop;
                continue;
            }
        } else if (state == CState::LineComment) {
            out.CommentRun(L + p, line.length - p);
            state = CState::Code;
            break;
        }
        StepC(line, p, state, quotes, out);
        ++p;
    }
    out.EndLine();
}

}  // namespace ruvo
