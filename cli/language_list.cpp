/*
 * Lays out the counted languages in three aligned columns: name, comment markers, and extensions
 * with file names. Those of the hand-written rules come first, gathered from kCountedExtensions,
 * then those of TableLanguages. The entries are all built before a line is written, since the
 * column widths depend on the widest one.
 */
#include "cli/language_list.h"

#include <algorithm>
#include <vector>

#include "cli/aligned_columns.h"
#include "engine/file_family.h"
#include "engine/language_table.h"

namespace ruvo {

namespace {

// names starts with a space, as each extension or file name is added with one before it.
struct ListedLanguage {
    std::string name;
    std::string comments;
    std::string names;  // extensions and file names
};

// The comment markers of the hand-written rules.
std::string HandWrittenComments(SourceLanguage rules) { return rules == SourceLanguage::Html ? "<!-- -->" : "// /* */"; }

// The languages of the hand-written rules, in the order of their first
// extension, each with the extensions it has.
std::vector<ListedLanguage> HandWritten()
{
    std::vector<ListedLanguage> listed;
    for (const CountedExtension& counted : kCountedExtensions) {
        const std::string name(LanguageNameOf(counted));
        // Searching the vector by name keeps the languages in the order they first appear, and
        // lets several extensions of one language share an entry.
        auto language = std::find_if(listed.begin(), listed.end(), [&](const ListedLanguage& l) { return l.name == name; });
        if (language == listed.end()) language = listed.insert(listed.end(), {name, HandWrittenComments(counted.language), {}});
        (language->names += ' ') += counted.extension;
    }
    return listed;
}

// Markers of several kinds can apply at once and are joined by spaces in this fixed order; prose
// returns before any is gathered.
std::string CommentsOf(const LexicalRules& rules, const CliTexts& texts)
{
    std::string comments;
    const auto add = [&comments](const std::string& text) { (comments.empty() ? comments : comments += ' ') += text; };
    if (rules.prose) return std::string(texts.proseLanguage);
    if (rules.fixedForm) add(std::string(texts.column7));
    if (rules.fixedFormFortran) add(std::string(texts.column1));
    if (rules.rem) add("REM");
    // With long brackets a marker of -- is listed as "-- --[[ ]]".
    for (const std::string& marker : rules.lineComments) add(rules.longBrackets ? marker + " " + marker + "[[ ]]" : marker);
    for (const CommentPair& pair : rules.blockComments) add(pair.open + " " + pair.close);
    for (const CommentPair& pair : rules.lineStartComments) add(pair.open + " " + pair.close);
    if (rules.pod) add("=pod =cut");
    for (const StringRule& string : rules.strings) {
        if (string.doc) add(string.open + " " + string.close);
    }
    return comments.empty() ? std::string(texts.noComments) : comments;
}

}  // namespace

std::string LanguageList(const CliTexts& texts)
{
    std::vector<ListedLanguage> listed = HandWritten();
    for (const TableLanguage& language : TableLanguages()) {
        ListedLanguage entry{language.name, CommentsOf(language.lexical, texts), {}};
        // A table entry that names hand-written rules shows those rules' markers in place of its
        // lexical ones.
        if (language.rules != SourceLanguage::Table) entry.comments = HandWrittenComments(language.rules);
        for (const std::string& extension : language.extensions) (entry.names += ' ') += extension;
        for (const std::string& name : language.fileNames) (entry.names += ' ') += name;
        listed.push_back(std::move(entry));
    }
    std::size_t nameWidth = DisplayWidth(texts.languageHeadings[0]);
    std::size_t commentWidth = DisplayWidth(texts.languageHeadings[1]);
    for (const ListedLanguage& language : listed) {
        nameWidth = std::max(nameWidth, DisplayWidth(language.name));
        commentWidth = std::max(commentWidth, DisplayWidth(language.comments));
    }
    std::string out;
    const auto line = [&](std::string_view name, std::string_view comments, std::string_view names) {
        // The widths are the largest of any cell, headings included, so the subtraction cannot go
        // below zero. With nameWidth 6, a name of width 4 gets 4 spaces.
        out.append(name).append(nameWidth + 2 - DisplayWidth(name), ' ');
        // One less than for the name, as the names text brings its own leading space.
        out.append(comments).append(commentWidth + 1 - DisplayWidth(comments), ' ');
        out.append(names).append("\n");
    };
    line(texts.languageHeadings[0], texts.languageHeadings[1], " " + std::string(texts.languageHeadings[2]));
    for (const ListedLanguage& language : listed) line(language.name, language.comments, language.names);
    return out;
}

}  // namespace ruvo
