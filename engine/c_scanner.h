#pragma once

#include <cstddef>

#include "engine/file_tables.h"
#include "engine/prepared_line.h"

namespace ruvo {

// A scanner sends every byte of a line to one side and ends each line once:
//   out.Code(byte); out.Comment(byte); out.EndLine();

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

// Splits one prepared line of a C-family file into code and comment bytes.
template <class Output>
void ScanCLine(const PreparedLine& line, ScanState& scanState, Output& out)
{
    const unsigned char* L = line.bytes.data();
    if (L[0] != '\n') {
        QuoteFlags quotes;
        std::size_t p = 0;
        do {
            if (scanState == CState::Code) scanState = ClassifyC(line, p);
            StepC(line, p, scanState, quotes, out);
            ++p;
        } while (L[p] != '\n');
    }
    out.EndLine();
}

}  // namespace ruvo
