/*
 * Turns the JSON text built into the program into the list of languages that TableLanguages hands
 * out. The first call runs ReadTable, which builds one TableLanguage per entry and leaves its
 * lexical part to LexicalOf; the small helpers above them read single keys. Most keys may be left
 * out and then give an empty list, false or a default, while a name that is not known throws
 * instead of being passed over.
 */
#include "engine/language_table.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace ruvo {

// The table's text, put into the program by the build.
extern const char* const kLanguageTableJson;

namespace {

using Json = nlohmann::json;

std::vector<std::string> Strings(const Json& entry, const char* key)
{
    return entry.contains(key) ? entry.at(key).get<std::vector<std::string>>() : std::vector<std::string>{};
}

std::vector<CommentPair> Pairs(const Json& entry, const char* key)
{
    std::vector<CommentPair> pairs;
    if (!entry.contains(key)) return pairs;
    // Each pair is an array of opening and closing; one with fewer than two elements throws from
    // at().
    for (const Json& pair : entry.at(key)) pairs.push_back({pair.at(0).get<std::string>(), pair.at(1).get<std::string>()});
    return pairs;
}

// An absent key reads as false, but a value that is not a boolean throws.
bool Flag(const Json& entry, const char* key) { return entry.value(key, false); }

StringEscape EscapeNamed(const std::string& name)
{
    if (name == "backslash") return StringEscape::Backslash;
    if (name == "doubled") return StringEscape::Doubled;
    if (name == "backtick") return StringEscape::Backtick;
    if (name == "none") return StringEscape::None;
    throw std::invalid_argument("unknown escape: " + name);
}

SourceLanguage RulesNamed(const std::string& name)
{
    // There is no name for SourceLanguage::Table: an entry gets it by leaving "rules" out.
    if (name == "c") return SourceLanguage::C;
    if (name == "cpp") return SourceLanguage::Cpp;
    if (name == "html") return SourceLanguage::Html;
    throw std::invalid_argument("unknown rules: " + name);
}

std::vector<StringRule> StringRules(const Json& entry)
{
    std::vector<StringRule> rules;
    if (!entry.contains("strings")) return rules;
    for (const Json& string : entry.at("strings")) {
        StringRule rule;
        rule.open = string.at("open").get<std::string>();
        // The opening must be read first, since it stands in for a missing closing: an entry with
        // only the opening ' also closes with '.
        rule.close = string.value("close", rule.open);
        rule.escape = EscapeNamed(string.value("escape", "backslash"));
        rule.multiline = Flag(string, "multiline");
        rule.doc = Flag(string, "doc");
        rule.shortOnly = Flag(string, "short");
        rules.push_back(std::move(rule));
    }
    // """ must be tried before ".
    std::stable_sort(rules.begin(), rules.end(),
                     [](const StringRule& a, const StringRule& b) { return a.open.size() > b.open.size(); });
    // The sort is stable, so openings of equal length are still tried in the table's order.
    return rules;
}

LexicalRules LexicalOf(const Json& entry)
{
    LexicalRules rules;
    rules.lineComments = Strings(entry, "lineComments");
    rules.notComments = Strings(entry, "notComments");
    rules.blockComments = Pairs(entry, "blockComments");
    rules.nested = Flag(entry, "nested");
    rules.lineStartComments = Pairs(entry, "lineStartComments");
    rules.commentStartsWord = Flag(entry, "commentStartsWord");
    rules.commentAtLineStart = Flag(entry, "commentAtLineStart");
    rules.quotesStartWords = Flag(entry, "quotesStartWords");
    rules.strings = StringRules(entry);
    // Quirks are names in a list, not keys of their own, so a misspelled one can be told and
    // throws; a misspelled key would just read as absent.
    for (const std::string& quirk : Strings(entry, "quirks")) {
        if (quirk == "rawStrings") {
            rules.rawStrings = true;
        } else if (quirk == "longBrackets") {
            rules.longBrackets = true;
        } else if (quirk == "pod") {
            rules.pod = true;
        } else if (quirk == "rem") {
            rules.rem = true;
        } else if (quirk == "fixedForm") {
            rules.fixedForm = true;
        } else if (quirk == "fixedFormFortran") {
            rules.fixedFormFortran = true;
        } else if (quirk == "prose") {
            rules.prose = true;
        } else {
            throw std::invalid_argument("unknown quirk: " + quirk);
        }
    }
    return rules;
}

std::vector<TableLanguage> ReadTable()
{
    std::vector<TableLanguage> languages;
    const Json table = Json::parse(kLanguageTableJson);
    for (const Json& entry : table.at("languages")) {
        TableLanguage language;
        language.name = entry.at("name").get<std::string>();
        // The table writes extensions without the dot, so "rs" becomes ".rs". Case is not changed
        // here: the table itself must hold them in lower case.
        for (const std::string& extension : Strings(entry, "extensions")) language.extensions.push_back("." + extension);
        language.fileNames = Strings(entry, "filenames");
        language.interpreters = Strings(entry, "interpreters");
        if (entry.contains("rules")) language.rules = RulesNamed(entry.at("rules").get<std::string>());
        // Read for entries with hand-written rules too, so a bad quirk or escape throws there as
        // well.
        language.lexical = LexicalOf(entry);
        languages.push_back(std::move(language));
    }
    return languages;
}

}  // namespace

// A table the program cannot read is a fault of the build, which its
// tests catch: the exception ends the program with what is wrong.
const std::vector<TableLanguage>& TableLanguages()
{
    // Initialised once even when several threads call at the same time; the reference stays good
    // until the program's statics are destroyed.
    static const std::vector<TableLanguage> languages = ReadTable();
    return languages;
}

}  // namespace ruvo
