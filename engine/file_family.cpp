/*
 * Decides what kind of source a file counts as, from its name first and, under the standard rules,
 * from its shebang when the name settles nothing. A name is tried against the user's mapping, then
 * the fixed list of extensions, then an index built from the table of languages; a shebang goes
 * straight to that index. The answers are pointers to entries kept elsewhere, so callers own
 * nothing, and null means not counted. The language functions go the other way, from a language's
 * name to a kind.
 */
#include "engine/file_family.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/count_as.h"
#include "engine/language_table.h"
#include "platform/path_parts.h"

namespace ruvo {

namespace {

// Written out instead of tolower, so the locale plays no part and bytes of 0x80 and above pass
// unchanged.
char LowerAsciiByte(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Asked of every entry of a search: compared in place, no lower-cased copy.
bool EqualsLowered(std::string_view text, std::string_view lower)
{
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) { return LowerAsciiByte(a) == b; });
}

FileFamily FamilyOfRules(SourceLanguage rules)
{
    if (rules == SourceLanguage::Html) return FileFamily::Html;
    return rules == SourceLanguage::Table ? FileFamily::Other : FileFamily::CFamily;
}

// What the table counts, by lower-cased extension and by file name; made
// once, on first use.
struct TableIndex {
    // The maps hold pointers into this vector, and their keys view strings inside
    // TableLanguages(), so neither may move or change while the index lives.
    std::vector<CountedExtension> entries;
    std::unordered_map<std::string_view, const CountedExtension*> byExtension;
    std::unordered_map<std::string_view, const CountedExtension*> byFileName;
    std::unordered_map<std::string_view, const CountedExtension*> byInterpreter;

    TableIndex()
    {
        std::size_t kinds = 0;
        for (const TableLanguage& language : TableLanguages()) kinds += language.extensions.size() + language.fileNames.size();
        // Reserved whole: the maps point into it.
        entries.reserve(kinds);
        for (const TableLanguage& language : TableLanguages()) {
            const FileFamily family = FamilyOfRules(language.rules);
            const CountedExtension* first = nullptr;
            const auto add = [&](const std::string& name, auto& map) {
                const CountedExtension& entry = entries.emplace_back(CountedExtension{name, family, language.rules, false, &language});
                // emplace keeps the entry already there, so of two languages listing the same
                // extension the earlier one wins.
                map.emplace(entry.extension, &entry);
                if (first == nullptr) first = &entry;
            };
            for (const std::string& extension : language.extensions) add(extension, byExtension);
            for (const std::string& name : language.fileNames) add(name, byFileName);
            // A script is counted as the language's first kind of file.
            if (first == nullptr) continue;
            for (const std::string& interpreter : language.interpreters) byInterpreter.emplace(interpreter, first);
        }
    }
};

const TableIndex& Index()
{
    static const TableIndex index;
    return index;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The words of a line, up to `count` of them.
std::vector<std::string_view> Words(std::string_view line, std::size_t count)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (words.size() < count) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) break;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

const CountedExtension* FromTable(std::string_view path)
{
    const TableIndex& index = Index();
    const PathParts parts = SplitPath(path);
    // The whole name is looked up first and with its case kept, so a listed name wins over a
    // listed extension.
    const auto named = index.byFileName.find(FileNameWithExtension(path));
    if (named != index.byFileName.end()) return named->second;
    // No extension of the table is longer than this.
    char lowered[16];
    if (parts.extension.empty() || parts.extension.size() > sizeof lowered) return nullptr;
    std::transform(parts.extension.begin(), parts.extension.end(), lowered, LowerAsciiByte);
    const auto found = index.byExtension.find(std::string_view(lowered, parts.extension.size()));
    return found != index.byExtension.end() ? found->second : nullptr;
}

}  // namespace

bool MayHaveShebang(std::string_view path, CountingRules rules)
{
    return rules == CountingRules::Standard && SplitPath(path).extension.empty();
}

const CountedExtension* CountedByShebang(std::string_view head)
{
    if (!head.starts_with("#!")) return nullptr;
    // With no line feed, find gives npos and min falls back to the head's size. In "#!/bin/sh" the
    // line feed follows at 9, so 7 bytes are taken: /bin/sh.
    std::string_view line = head.substr(2, std::min(head.find('\n'), head.size()) - 2);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::vector<std::string_view> words = Words(line, 8);
    if (words.empty()) return nullptr;
    std::string_view program = FileNameWithExtension(words[0]);
    if (program == "env") {
        // env's options (-S, -i, NAME=value) come before the program.
        program = {};
        // From "/usr/bin/env -S LANG=C python3 -u" this passes over -S and LANG=C and stops at
        // python3. With no program among the words it stays empty, and the result is null.
        for (std::size_t k = 1; k < words.size() && program.empty(); ++k) {
            if (!words[k].starts_with('-') && words[k].find('=') == std::string_view::npos) program = words[k];
        }
    }
    // python3.11 is python3's, perl5.36 perl's.
    const std::string_view major = program.substr(0, program.find('.'));
    // A name all of digits gives npos, and npos + 1 wraps to 0, leaving `bare` empty. python3.11
    // gives major python3 and bare python.
    const std::string_view bare = major.substr(0, major.find_last_not_of("0123456789") + 1);
    const auto& byInterpreter = Index().byInterpreter;
    // The most exact name goes first, so an entry for python3 is preferred to one for python.
    for (const std::string_view name : {program, major, bare}) {
        if (name.empty()) continue;
        if (const auto found = byInterpreter.find(name); found != byInterpreter.end()) return found->second;
    }
    return nullptr;
}

namespace {

// As much of a file's beginning as its shebang is looked for in.
constexpr std::size_t kShebangHead = 256;

}  // namespace

const CountedExtension* ShebangKindAt(int folderFd, const char* name)
{
    // O_NONBLOCK has to be set at the open itself, since opening a pipe can wait for a writer
    // before fstat can tell what it is.
    const int fd = ::openat(folderFd, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return nullptr;
    struct stat info;
    char head[kShebangHead];
    ssize_t got = -1;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) got = ::read(fd, head, sizeof head);
    ::close(fd);
    return got > 2 ? CountedByShebang(std::string_view(head, static_cast<std::size_t>(got))) : nullptr;
}

const CountedExtension* CountedKindOf(const std::string& path, CountingRules rules)
{
    if (const CountedExtension* counted = CountedExtensionOf(path, rules)) return counted;
    return MayHaveShebang(path, rules) ? ShebangKindAt(AT_FDCWD, path.c_str()) : nullptr;
}

const CountedExtension* CountedKindOfContent(std::string_view name, std::string_view head, CountingRules rules)
{
    if (const CountedExtension* counted = CountedExtensionOf(name, rules)) return counted;
    // Cut to the length ShebangKindAt reads, so content in memory and the same file on disk are
    // judged by the same bytes.
    return MayHaveShebang(name, rules) ? CountedByShebang(head.substr(0, kShebangHead)) : nullptr;
}

const CountedExtension* CountedExtensionOf(std::string_view path, CountingRules rules)
{
    if (rules == CountingRules::Standard) {
        // A user's mapping can override the built-in kinds; a path it does not map falls through
        // to them.
        if (const CountAsMap* countAs = CountAsInUse()) {
            if (const CountedExtension* counted = countAs->Find(path)) return counted;
        }
    }
    const std::string_view extension = SplitPath(path).extension;
    for (const CountedExtension& counted : kCountedExtensions) {
        // .HPP is matched as .hpp under the standard rules, but is passed over under the
        // compatible ones, where the search then ends in null.
        if ((counted.compatible || rules == CountingRules::Standard) && EqualsLowered(extension, counted.extension)) {
            return &counted;
        }
    }
    return rules == CountingRules::Standard ? FromTable(path) : nullptr;
}

std::string_view LanguageNameOf(const CountedExtension& counted)
{
    // Asked first because a table language may be read by built-in rules: one read as Cpp would
    // otherwise be named C++.
    if (counted.table != nullptr) return counted.table->name;
    switch (counted.language) {
    case SourceLanguage::C: return "C";
    case SourceLanguage::Cpp: return "C++";
    case SourceLanguage::Java: return "Java";
    case SourceLanguage::Html: return "HTML";
    case SourceLanguage::Table: break;
    }
    return {};
}

std::string_view LanguageNamed(std::string_view name)
{
    const auto same = [name](std::string_view known) {
        // Both sides are folded, as known names carry capitals; equal sizes are needed before
        // std::equal, which does not check the end of `name`.
        return known.size() == name.size() && std::equal(known.begin(), known.end(), name.begin(), [](char a, char b) {
                   return LowerAsciiByte(a) == LowerAsciiByte(b);
               });
    };
    for (std::string_view known : {"C", "C++", "Java", "HTML"}) {
        if (same(known)) return known;
    }
    for (const TableLanguage& language : TableLanguages()) {
        if (same(language.name)) return language.name;
    }
    return {};
}

std::optional<CountedExtension> KindOfLanguage(std::string_view name)
{
    const std::string_view known = LanguageNamed(name);
    if (known.empty()) return std::nullopt;
    for (const CountedExtension& counted : kCountedExtensions) {
        // Exact comparison works because `known` has the canonical spelling. The first entry of
        // that language supplies the family: for C++ it is .cpp's.
        if (LanguageNameOf(counted) == known) return CountedExtension{{}, counted.family, counted.language, false};
    }
    for (const TableLanguage& language : TableLanguages()) {
        if (language.name == known) {
            return CountedExtension{{}, FamilyOfRules(language.rules), language.rules, false, &language};
        }
    }
    return std::nullopt;
}

FileFamily FamilyOfPath(std::string_view path, CountingRules rules)
{
    const CountedExtension* counted = CountedExtensionOf(path, rules);
    // Shebangs are not looked at here, so a script known by its shebang alone comes out
    // NotCounted.
    return counted ? counted->family : FileFamily::NotCounted;
}

}  // namespace ruvo
