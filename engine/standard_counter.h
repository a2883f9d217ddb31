#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/counting_rules.h"
#include "engine/file_family.h"
#include "engine/source_reader.h"
#include "engine/standard_c_rules.h"
#include "engine/standard_characters.h"
#include "engine/standard_html_rules.h"
#include "engine/standard_line_marks.h"
#include "engine/table_rules.h"

namespace ruvo {

// A file's lines as the standard rules count them.
using StandardCounts = LineTally;

// Counts one file by the standard rules of its language, fed its bytes as
// the reader hands them out (CR LF already LF, no byte order mark), in
// pieces cut anywhere: a line ends only at a line feed, whatever its length.
// The plain reference of the rules, a line at a time.
class StandardLineCounter {
public:
    void Begin(SourceLanguage language, TextEncoding encoding);
    // A language of the table.
    void Begin(const LexicalRules& rules, TextEncoding encoding);
    // By the rules of what `counted` is.
    void Begin(const CountedExtension& counted, TextEncoding encoding);
    void Feed(const unsigned char* data, std::size_t size);
    // Ends the file (a last line without a line feed counts if it has any
    // byte) and gives its counts.
    StandardCounts Finish();
    // The lines ended so far.
    const LineTally& Lines() const { return tally_; }

    // For a counter that leaves some lines of a C-like file to this one,
    // between two lines: what the next line begins in, and a line that
    // begins in `opening`.
    LineOpening Opening() const { return cRules_.Opening(); }
    void Open(LineOpening opening) { cRules_.Open(opening); }

private:
    void Scan(const unsigned char* characters, std::size_t count);

    // Bytes are turned into characters this many at a time.
    static constexpr std::size_t kChunk = 4096;

    SourceLanguage language_ = SourceLanguage::C;
    StandardCharacters characters_;
    CFamilyRules cRules_;
    HtmlRules htmlRules_;
    TableRules tableRules_;
    LineTally tally_;
    std::array<unsigned char, kChunk + 2> decoded_{};
};

}  // namespace ruvo
