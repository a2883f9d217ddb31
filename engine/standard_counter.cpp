/*
 * Runs one file through the rule set of its language and hands back its line tally. A Begin
 * overload picks the rules and resets the decoder and the tally; it has to come before Feed, and
 * Finish comes last. Feed turns bytes into characters in decoded_, and Scan passes them to the
 * HTML, table or C-family rules, whichever language_ selects.
 */
#include "engine/standard_counter.h"

#include <algorithm>

#include "engine/language_table.h"

namespace ruvo {

void StandardLineCounter::Begin(SourceLanguage language, TextEncoding encoding)
{
    language_ = language;
    characters_.Begin(encoding);
    tally_ = LineTally{};
    if (language == SourceLanguage::Html) {
        htmlRules_.Begin();
    } else {
        cRules_.Begin(DialectOf(language));
    }
}

void StandardLineCounter::Begin(const LexicalRules& rules, TextEncoding encoding)
{
    language_ = SourceLanguage::Table;
    characters_.Begin(encoding);
    tally_ = LineTally{};
    tableRules_.Begin(rules);
}

void StandardLineCounter::Begin(const CountedExtension& counted, TextEncoding encoding)
{
    if (counted.language == SourceLanguage::Table) {
        Begin(counted.table->lexical, encoding);
    } else {
        Begin(counted.language, encoding);
    }
}

// A NUL is an ordinary byte here: not blank, and it ends nothing.
void StandardLineCounter::Feed(const unsigned char* data, std::size_t size)
{
    while (size > 0) {
        // Decode may write two characters more than it reads, held back from the call before, so a
        // piece of kChunk bytes fills at most kChunk + 2 of decoded_.
        const std::size_t take = std::min(size, kChunk);
        Scan(decoded_.data(), characters_.Decode(data, take, decoded_.data()));
        data += take;
        size -= take;
    }
}

StandardCounts StandardLineCounter::Finish()
{
    // Held-back bytes go through the rules before these finish, as they may be all that the last
    // line has.
    Scan(decoded_.data(), characters_.Flush(decoded_.data()));
    if (language_ == SourceLanguage::Html) {
        htmlRules_.Finish(tally_);
    } else if (language_ == SourceLanguage::Table) {
        tableRules_.Finish(tally_);
    } else {
        cRules_.Finish(tally_);
    }
    return tally_;
}

void StandardLineCounter::Scan(const unsigned char* characters, std::size_t count)
{
    if (language_ == SourceLanguage::Html) {
        htmlRules_.Scan(characters, count, tally_);
    } else if (language_ == SourceLanguage::Table) {
        tableRules_.Scan(characters, count, tally_);
    } else {
        cRules_.Scan(characters, count, tally_);
    }
}

}  // namespace ruvo
