#include "engine/prepared_line.h"

namespace ruvo {

namespace {

bool IsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool IsCp932SecondByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

class LineWriter {
public:
    LineWriter(PreparedLine& line, bool lowerCase) : line_(line), lowerCase_(lowerCase) {}

    void Put(unsigned char b, bool secondByte)
    {
        if (lowerCase_ && b >= 'A' && b <= 'Z') b = static_cast<unsigned char>(b - 'A' + 'a');
        line_.bytes[size_] = b;
        line_.secondByte[size_] = secondByte;
        ++size_;
    }

    std::size_t Size() const { return size_; }

private:
    PreparedLine& line_;
    bool lowerCase_;
    std::size_t size_ = 0;
};

bool IsAsciiBlank(unsigned char b) { return b == ' ' || b == '\t'; }

// Walks characters from the start of the piece, so that a lead byte takes
// its partner before blanks are dropped.
std::size_t CopyCp932(const unsigned char* raw, std::size_t size, LineWriter& out, bool& stoppedAtNul)
{
    std::size_t i = 0;
    while (i < size) {
        const unsigned char b = raw[i];
        if (b == 0) {
            stoppedAtNul = true;
            break;
        }
        if (IsCp932LeadByte(b) && i + 1 < size && IsCp932SecondByte(raw[i + 1])) {
            if (!(b == 0x81 && raw[i + 1] == 0x40)) {  // full-width space
                out.Put(b, false);
                out.Put(raw[i + 1], true);
            }
            i += 2;
            continue;
        }
        if (!IsAsciiBlank(b)) out.Put(b, false);
        ++i;
    }
    return out.Size();
}

std::size_t CopyUtf8(const unsigned char* raw, std::size_t size, LineWriter& out, bool& stoppedAtNul)
{
    std::size_t i = 0;
    while (i < size) {
        const unsigned char b = raw[i];
        if (b == 0) {
            stoppedAtNul = true;
            break;
        }
        if (b == 0xE3 && i + 2 < size && raw[i + 1] == 0x80 && raw[i + 2] == 0x80) {  // U+3000
            i += 3;
            continue;
        }
        if (!IsAsciiBlank(b)) out.Put(b, false);
        ++i;
    }
    return out.Size();
}

}  // namespace

bool PrepareLine(const unsigned char* raw, std::size_t size, PreparationOptions options, PreparedLine& line)
{
    const bool endsInLineFeed = size > 0 && raw[size - 1] == '\n';
    const std::size_t body = endsInLineFeed ? size - 1 : size;
    LineWriter out(line, options.lowerCase);
    bool stoppedAtNul = false;
    line.length = options.encoding == TextEncoding::Cp932 ? CopyCp932(raw, body, out, stoppedAtNul)
                                                          : CopyUtf8(raw, body, out, stoppedAtNul);
    line.bytes[line.length] = '\n';
    line.secondByte[line.length] = false;
    return line.length == 0 && endsInLineFeed && !stoppedAtNul;
}

}  // namespace ruvo
