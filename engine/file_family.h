#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/counting_rules.h"

namespace ruvo {

// Other: a language of the table, which the standard rules alone count.
enum class FileFamily { CFamily, Html, Other, NotCounted };

struct TableLanguage;

struct CountedExtension {
    std::string_view extension;  // lower case, dot included; or the file's whole name
    FileFamily family;
    SourceLanguage language;     // what the standard rules read it as
    bool compatible;             // counted by the compatible rules too
    const TableLanguage* table = nullptr;  // the entry of the table it is of
};

// The extensions the tool counts, in the order it names them to the user:
// the compatible rules' seven first. The folder search lists, and the
// counter reads, exactly those of the rules in use.
inline constexpr std::array<CountedExtension, 18> kCountedExtensions = {{
    {".c", FileFamily::CFamily, SourceLanguage::C, true},
    {".pc", FileFamily::CFamily, SourceLanguage::C, true},
    {".cpp", FileFamily::CFamily, SourceLanguage::Cpp, true},
    {".java", FileFamily::CFamily, SourceLanguage::Java, true},
    {".h", FileFamily::CFamily, SourceLanguage::Cpp, true},
    {".html", FileFamily::Html, SourceLanguage::Html, true},
    {".htm", FileFamily::Html, SourceLanguage::Html, true},
    {".cc", FileFamily::CFamily, SourceLanguage::Cpp, false},
    {".cxx", FileFamily::CFamily, SourceLanguage::Cpp, false},
    {".c++", FileFamily::CFamily, SourceLanguage::Cpp, false},
    {".hpp", FileFamily::CFamily, SourceLanguage::Cpp, false},
    {".hh", FileFamily::CFamily, SourceLanguage::Cpp, false},
    {".hxx", FileFamily::CFamily, SourceLanguage::Cpp, false},
    {".h++", FileFamily::CFamily, SourceLanguage::Cpp, false},
    {".inl", FileFamily::CFamily, SourceLanguage::Cpp, false},
    {".ipp", FileFamily::CFamily, SourceLanguage::Cpp, false},
    {".tpp", FileFamily::CFamily, SourceLanguage::Cpp, false},
    {".xhtml", FileFamily::Html, SourceLanguage::Html, false},
}};

// The path's counted extension under `rules`, compared after ASCII
// lower-casing; under the standard rules also a file name or an extension
// of the table of languages (a file name as it is written), and before all
// those what the user maps (CountAsInUse). Null when the rules do not
// count it.
const CountedExtension* CountedExtensionOf(std::string_view path, CountingRules rules);

// Under the standard rules, a file of no extension that its name does not
// make counted (CountedExtensionOf found nothing: asked only then) may say
// in its first line, a shebang, what it is: whether `path` may be such a file.
bool MayHaveShebang(std::string_view path, CountingRules rules);

// What a file whose content begins with `head` is counted as by its
// shebang ("#!/bin/sh", "#!/usr/bin/env python3"): a language of the
// table whose interpreter it names; null when it names none.
const CountedExtension* CountedByShebang(std::string_view head);

// What the regular file `name` in the folder open as `folderFd` (or
// AT_FDCWD) is counted as by its shebang; read without following a link
// or waiting on a pipe. Null when it has none of the table's.
const CountedExtension* ShebangKindAt(int folderFd, const char* name);

// What the file at `path` is counted as under `rules`: by its name, or
// else by its shebang.
const CountedExtension* CountedKindOf(const std::string& path, CountingRules rules);
// The same of a file on no disk, `name`, whose content begins with `head`.
const CountedExtension* CountedKindOfContent(std::string_view name, std::string_view head, CountingRules rules);

// The name of the language it is of: C, C++, Java, HTML or the table's.
std::string_view LanguageNameOf(const CountedExtension& counted);

// The language of that name, as LanguageNameOf writes it, its case aside;
// empty when there is none.
std::string_view LanguageNamed(std::string_view name);

// The kind of file of the language `name` (as LanguageNamed takes it),
// of no extension yet; none when there is no such language.
std::optional<CountedExtension> KindOfLanguage(std::string_view name);

// Its family under `rules`.
FileFamily FamilyOfPath(std::string_view path, CountingRules rules);

// Why a file of another extension is not counted.
inline constexpr std::string_view kNotCountedMessage = "指定外のファイルなので計算されませんでした。";

}  // namespace ruvo
