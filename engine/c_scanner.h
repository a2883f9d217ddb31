#pragma once

#include <array>
#include <cstddef>

#include "engine/file_tables.h"
#include "engine/prepared_line.h"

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
inline ScanState ClassifyC(const PreparedLine& line, std::size_t p)
{
    const unsigned char* L = line.bytes.data();
    if (L[p] == '/' && L[p + 1] == '*') return CState::BlockComment;
    if (L[p] == '/' && L[p + 1] == '/') return CState::LineComment;
    if (L[p] == '"') return CState::StringLiteral;
    if (L[p] == '\'') return CState::CharLiteral;
    return CState::Code;
}

// Handles the byte at p in `state`; may also take the bytes right after it,
// leaving p on the last byte taken.
template <class Output>
void StepC(const PreparedLine& line, std::size_t& p, ScanState& state, QuoteFlags& quotes, Output& out)
{
    const unsigned char* L = line.bytes.data();
    const unsigned char b = L[p];
    auto takeNext = [&](auto write) {
        ++p;
        write(L[p]);
    };
    auto toCode = [&](unsigned char c) { out.Code(c); };
    auto toComment = [&](unsigned char c) { out.Comment(c); };

    switch (state) {
    case CState::Code:
        out.Code(b);
        break;
    case CState::BlockComment:
        out.Comment(b);
        if (p > 0 && L[p - 1] == '/' && b == '*' && L[p + 1] == '/') {
            // The star of an opening "/*" does not also close it.
        } else if (b == '\'' || quotes.inSingleQuote) {
            quotes.inSingleQuote = true;
            if (L[p + 1] == '\'') {
                takeNext(toComment);
                quotes.inSingleQuote = false;
            }
        } else if (b == '"' || quotes.inDoubleQuote) {
            quotes.inDoubleQuote = true;
            if (line.IsBackslash(p) && L[p + 1] == '"') {
                takeNext(toComment);
                if (L[p + 1] == '"') {
                    takeNext(toComment);
                    quotes.inDoubleQuote = false;
                }
            } else if (L[p + 1] == '"') {
                takeNext(toComment);
                quotes.inDoubleQuote = false;
            } else if (b == '*' && L[p + 1] == '/') {
                takeNext(toComment);
                if (L[p + 1] == '"') takeNext(toComment);
                quotes.inDoubleQuote = false;
                state = CState::Code;
            }
        } else if (b == '*' && L[p + 1] == '/') {
            takeNext(toComment);
            state = CState::Code;
        }
        break;
    case CState::LineComment:
        out.Comment(b);
        if (L[p + 1] == '\n') state = CState::Code;
        break;
    case CState::StringLiteral:
        out.Code(b);
        if (line.IsBackslash(p)) {
            if (L[p + 1] == '"') {
                takeNext(toCode);
                if (L[p + 1] == '"') {
                    takeNext(toCode);
                    state = CState::Code;
                }
            }
        } else if (L[p + 1] == '"') {
            takeNext(toCode);
            state = CState::Code;
        }
        break;
    case CState::CharLiteral:
        out.Code(b);
        if (L[p + 1] == '\'') {
            takeNext(toCode);
            state = CState::Code;
        } else if (L[p + 1] == '\n') {
            state = CState::Code;
        }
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
void ScanCLine(const PreparedLine& line, ScanState& scanState, Output& out)
{
    const unsigned char* L = line.bytes.data();
    QuoteFlags quotes;
    std::size_t p = 0;
    while (L[p] != '\n') {
        // Long stretches of code or comment need no rule: pass them on whole.
        if (scanState == CState::Code) {
            const std::size_t stop = NextStop(L, p, kStopBytes.inCode);
            if (stop > p) {
                out.CodeRun(L + p, stop - p);
                p = stop;
                continue;
            }
            scanState = ClassifyC(line, p);
        } else if (scanState == CState::BlockComment && !quotes.inSingleQuote && !quotes.inDoubleQuote) {
            const std::size_t stop = NextStop(L, p, kStopBytes.inBlockComment);
            if (stop > p) {
                out.CommentRun(L + p, stop - p);
                p = stop;
                continue;
            }
        } else if (scanState == CState::LineComment) {
            out.CommentRun(L + p, line.length - p);
            scanState = CState::Code;
            break;
        }
        StepC(line, p, scanState, quotes, out);
        ++p;
    }
    out.EndLine();
}

}  // namespace ruvo
