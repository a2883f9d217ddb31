/*
 * Checks how files of the languages in TableLanguages are recognised and counted, with real files
 * in a temporary folder where contents matter. A path is tied to its language by extension, by
 * whole file name or, without an extension, by the shebang in its first line; FileCounter then
 * gives either counts or a FileError. Several tests set the standard rules beside the compatible
 * ones, since the table, the shebang and the refusal of binary files belong to the standard rules
 * alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/file_counter.h"
#include "engine/file_family.h"
#include "engine/folder_scan.h"
#include "engine/language_table.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::PrintTo;

// A line with code and comment counts as both, and the total is not looked at. In the Python case
// two lines of doc string are comment, the two of the assigned string are source, y = '#' # c is
// both, and an empty line follows, which gives 3, 3 and 1.
struct LanguageCase {
    const char* label;
    const char* name;  // the file's name picks its language
    std::string content;
    std::int64_t source;
    std::int64_t comment;
    std::int64_t blank;
};

// For each language of the table, what its own rules make of markers in
// strings, strings in comments and the constructs peculiar to it.
const std::vector<LanguageCase> kLanguageCases = {
    {"JavaScript: markers in strings, template over lines", "a.js",
     "const s = \"/* no */\"; // c\nconst t = `a\n// b\n`;\n/* c\n   d */\n", 4, 3, 0},
    {"TypeScript with JSX", "a.tsx", "// c\nconst x = <p>{'// no'}</p>;\n", 1, 1, 0},
    {"C#: verbatim string ends at its quote", "a.cs", "var p = @\"C:\\\"; // c\nvar r = \"\"\"\n/* no\n\"\"\";\n", 4, 1, 0},
    {"Go: raw string over lines, rune of a quote", "a.go", "s := `a\n// no\n`\nc := '\"' // c\n", 4, 1, 0},
    {"Rust: nested comments, raw strings, lifetimes", "a.rs",
     "/* a /* b */\nc */\nlet s = r#\"a \" b\"#; // c\nfn f<'a>(x: &'a str) {} // c\nlet b = br\"\\\"; // c\n", 3, 5, 0},
    {"Kotlin: nested comment, triple-quoted string", "a.kt", "/* a /* b */ c */ val x = 1\nval s = \"\"\"\n// no\n\"\"\"\n",
     4, 1, 0},
    {"Swift: multi-line string", "a.swift", "let s = \"\"\"\n/* no\n\"\"\"\n// c\n", 3, 1, 0},
    {"Scala: a symbol is no character literal", "a.scala", "val s = 'sym // c\nval c = 'x' // c\n", 2, 2, 0},
    {"Dart: nested comment, triple quotes", "a.dart", "/* /* */ still */\nvar s = '''\n// no\n''';\n", 3, 1, 0},
    {"Groovy", "build.gradle", "def s = '''\n// no\n'''\n// c\n", 3, 1, 0},
    {"PHP: # comments, #[ attributes", "a.php", "#[Route('/x')]\n# c\n$a = \"x # y\"; // c\n", 2, 2, 0},
    {"CSS: block comments only", "a.css", "a { content: \"/*\"; }\n/* c */ b { }\n// x\n", 3, 1, 0},
    {"SCSS: line comments", "a.scss", "// c\n$x: 1; /* c */\n", 1, 2, 0},
    {"Less", "a.less", "@x: 1; // c\n", 1, 1, 0},
    {"SQL: doubled quote, -- in a string", "a.sql", "SELECT 'it''s -- no' FROM t; -- c\n/* c */\n", 1, 2, 0},
    {"Python: doc strings are comment, assigned strings code", "a.py",
     "\"\"\"Doc\nstring.\"\"\"\nx = \"\"\"a\nb\"\"\"\ny = '#' # c\n\n", 3, 3, 1},
    {"Ruby: =begin and =end", "a.rb", "=begin\nx = 1\n=end\nputs 1 # c\n", 1, 4, 0},
    {"Perl: POD, $# and s###", "a.pl", "=head1 NAME\n\ntext\n=cut\nprint $#a; s#a#b#;\n", 1, 3, 1},
    {"Shell: # where a word begins", "a.sh", "#!/bin/sh\necho ${#x} a#b\nx=1 # c\n", 2, 2, 0},
    {"PowerShell: block comment, here-string", "a.ps1", "<# a\nb #>\n$s = @\"\n# no\n\"@\n", 3, 2, 0},
    {"Lua: long comments and strings", "a.lua", "--[[ a\n b ]] x = 1\ns = [[ -- no ]]\n--[==[ c ]==]\n", 2, 3, 0},
    {"R", "a.R", "x <- \"# no\" # c\n", 1, 1, 0},
    {"Visual Basic: ' and REM", "a.vb", "Rem c\nx = \"a ' b\" ' c\n", 1, 2, 0},
    {"COBOL fixed form", "a.cob", "000100* COMMENT\n       MOVE 'A' TO B.  *> c\n       DISPLAY \"*> no\".\n", 2, 2, 0},
    {"Fortran free form", "a.f90", "x = 1 ! c\nprint *, 'it''s ! no'\n", 2, 1, 0},
    {"Fortran fixed form", "a.f", "C comment\n      X = 1\n", 1, 1, 0},
    {"Assembly: ;", "a.asm", "mov eax, 1 ; c\ndb \"a;b\"\n", 2, 1, 0},
    {"GNU assembly: # but not a directive", "a.S", "#include <x.h>\n# c\nmovl $1, %eax # c\n/* c */\n", 2, 3, 0},
    {"XML comment over lines", "a.svg", "<!-- a\nb -->\n<a>x</a>\n", 1, 2, 0},
    {"JSP comments", "a.jsp", "<%-- c --%>\n<p>x</p>\n", 1, 1, 0},
    {"Vue: script and style read as in HTML", "a.vue", "<script>\n// c\nx = 1;\n</script>\n", 3, 1, 0},
    {"Markdown: prose is source", "a.md", "# Title\n\ntext\n", 2, 0, 1},
    {"YAML: a quote inside a word, # after a blank", "a.yaml", "key: don't # c\nurl: http://x#y\n", 2, 1, 0},
    {"TOML", "a.toml", "a = \"# no\" # c\ns = '''\n# no\n'''\n", 4, 1, 0},
    {"INI: comments at the line's start only", "a.ini", "; c\nkey = a ; b\n", 1, 1, 0},
    {"JSON has no comments", "a.json", "{\"a\": \"// no\"}\n", 1, 0, 0},
    {"Makefile by name: \\# is no comment", "Makefile", "all:\n\techo \\# no\n\t# c\n", 2, 1, 0},
    {"CMake by name: bracket comment", "CMakeLists.txt", "#[[ a\n]]\nset(x \"a # b\") # c\n", 1, 3, 0},
    {"Dockerfile by name: # only at the start", "Dockerfile", "# c\nRUN echo # no\n", 1, 1, 0},
    {"Protocol Buffers", "a.proto", "message A {} // c\n", 1, 1, 0},
    {"GraphQL", "a.graphql", "# c\ntype A { \"\"\"x\"\"\" a: Int }\n", 1, 1, 0},
    {"Objective-C: C rules", "a.m", "NSString *s = @\"// no\";\n// c\n", 1, 1, 0},
    {"Svelte: HTML rules", "a.svelte", "<!-- c -->\n<p>x</p>\n", 1, 1, 0},
};

TEST(TableRulesTest, EachLanguageCountsByItsOwnRules)
{
    test::TempFolder folder;
    // One counter serves all the languages, so no state of one file may reach the next.
    FileCounter counter(CountingRules::Standard);
    for (const LanguageCase& c : kLanguageCases) {
        SCOPED_TRACE(c.label);
        FileCounts counts;
        FileError error;
        // Without this outcome the counts mean nothing, so a failure ends the test here and the
        // languages after it are not tried.
        ASSERT_EQ(counter.Count(folder.Write(c.name, c.content), counts, error), CountOutcome::Counted);
        EXPECT_EQ(counts.sourceLines, c.source);
        EXPECT_EQ(counts.commentLines, c.comment);
        EXPECT_EQ(counts.blankLines, c.blank);
    }
}

// The compatible rules keep their seven extensions: nothing of the table.
TEST(TableRulesTest, OnlyTheStandardRulesCountTheTable)
{
    for (const TableLanguage& language : TableLanguages()) {
        SCOPED_TRACE(language.name);
        for (const std::string& extension : language.extensions) {
            // The table's extensions bring their own dot, so nothing is put between.
            const std::string path = "dir/file" + extension;
            const CountedExtension* standard = CountedExtensionOf(path, CountingRules::Standard);
            ASSERT_NE(standard, nullptr) << path;
            // Compares addresses: the lookup must point into the very list TableLanguages gives,
            // not at an equal copy.
            EXPECT_EQ(standard->table, &language) << path;
            EXPECT_EQ(CountedExtensionOf(path, CountingRules::Compatible), nullptr) << path;
        }
        for (const std::string& name : language.fileNames) {
            EXPECT_EQ(CountedExtensionOf("dir/" + name, CountingRules::Standard)->table, &language) << name;
        }
    }
    // Capitals in an extension must not matter: .PY finds the entry for Python.
    EXPECT_EQ(CountedExtensionOf("a.PY", CountingRules::Standard)->table->name, "Python");
    // A file name is matched whole, so makefile.txt does not pass for a Makefile, and its own
    // extension is not a counted one.
    EXPECT_EQ(CountedExtensionOf("makefile.txt", CountingRules::Standard), nullptr);
}

TEST(TableRulesTest, TableHasFortyLanguagesOrMoreWithoutAnExtensionTwice)
{
    std::set<std::string> extensions;
    // These go in first and unchecked, so that a table extension repeating one of them is caught
    // below as well as one repeated inside the table.
    for (const CountedExtension& counted : kCountedExtensions) extensions.insert(std::string(counted.extension));
    for (const TableLanguage& language : TableLanguages()) {
        for (const std::string& extension : language.extensions) EXPECT_TRUE(extensions.insert(extension).second) << extension;
    }
    // The four of the hand-written rules and the table's.
    EXPECT_GE(TableLanguages().size() + 4, 40u);
}

// A NUL among the first 8 KiB: no text by the standard rules, whatever the
// extension; the compatible rules count it as they always have.
TEST(TableRulesTest, TheStandardRulesCountNoBinaryFile)
{
    struct BinaryCase {
        const char* name;
        std::string content;
        bool binary;
    };
    // The limit is 8192 bytes. In edge.c the NUL is at offset 8191, the last one within it, so the
    // file is refused; in late.c it is at 7 + 8192 = 8199 and the file is counted. The literals
    // with a NUL are given their length, as the strings would otherwise end before it.
    const std::vector<BinaryCase> cases = {
        {"at.c", std::string("\0int a;\n", 8), true},
        {"late.c", "int a;\n" + std::string(8192, 'x') + std::string(1, '\0') + "\n", false},
        {"edge.c", std::string(8191, 'x') + std::string(1, '\0') + "\n", true},
        {"s.py", std::string("x = 1\n\0", 7), true},
    };
    test::TempFolder folder;
    FileCounter standard(CountingRules::Standard);
    FileCounter compatible(CountingRules::Compatible);
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write(c.name, c.content);
        FileCounts counts;
        FileError error;
        EXPECT_EQ(standard.Count(path, counts, error), c.binary ? CountOutcome::Rejected : CountOutcome::Counted);
        if (c.binary) {
            // Has to be checked before the compatible counter below is given the same error
            // object.
            EXPECT_EQ(error.failure, FileFailure::Binary);
            EXPECT_EQ(error.path, path);
        }
        // s.py is known to the standard rules only, so the compatible counter is asked just for
        // files whose extension it has; these it must count in spite of a NUL.
        if (CountedExtensionOf(path, CountingRules::Compatible) != nullptr) {
            FileCounts compatibleCounts;
            EXPECT_EQ(compatible.Count(path, compatibleCounts, error), CountOutcome::Counted);
        }
    }
}

struct ShebangCase {
    const char* head;
    const char* language;  // null: none of the table's
};

TEST(TableRulesTest, AShebangNamesTheLanguageOfAFileWithoutAnExtension)
{
    // The language comes from the program's base name without its version, so python3.11 and
    // perl5.36 are Python and Perl. Behind env, options and assignments are passed over: "-S
    // python3 -u" gives python3, "NODE_ENV=production node" gives node. Just env, a program of no
    // known language, or a blank between # and ! gives null.
    const std::vector<ShebangCase> cases = {
        {"#!/bin/sh\necho", "Shell"},
        {"#! /bin/bash -e\n", "Shell"},
        {"#!/usr/bin/env python3\n", "Python"},
        {"#!/usr/bin/env -S python3 -u\r\n", "Python"},
        {"#!/usr/bin/python3.11", "Python"},
        {"#!/usr/bin/perl5.36 -w\n", "Perl"},
        {"#!/usr/bin/env NODE_ENV=production node\n", "JavaScript"},
        {"#!/usr/bin/make -f\n", "Makefile"},
        {"#!/bin/false\n", nullptr},
        {"#!/usr/bin/env\n", nullptr},
        {"# !/bin/sh\n", nullptr},
        {"", nullptr},
    };
    for (const ShebangCase& c : cases) {
        SCOPED_TRACE(c.head);
        const CountedExtension* counted = CountedByShebang(c.head);
        // The name is read through the pointer, so the null case has to be settled first.
        if (c.language == nullptr) {
            EXPECT_EQ(counted, nullptr);
        } else {
            ASSERT_NE(counted, nullptr);
            EXPECT_EQ(LanguageNameOf(*counted), c.language);
        }
    }
}

// Searched and counted alike: a script by its shebang, nothing else of no
// extension, and nothing by a shebang under the compatible rules.
TEST(TableRulesTest, ScriptsWithoutAnExtensionAreFoundAndCountedByTheirShebang)
{
    // Of the two files without an extension only tool has a shebang; run.sh is found by its
    // extension, and that of data.csv is not counted.
    test::TempFolder root;
    root.Write("tool", "#!/usr/bin/env python3\n# c\nx = 1\n");
    root.Write("notes", "plain text\n");
    root.Write("run.sh", "echo a\n");
    root.Write("data.csv", "a,b\n");
    for (const auto rules : {CountingRules::Standard, CountingRules::Compatible}) {
        std::vector<std::string> found;
        FolderScanCallbacks callbacks;
        callbacks.addFile = [&](const std::string& path) {
            // Cuts off the folder and the slash behind it, so Path() must end without a slash.
            found.push_back(path.substr(root.Path().size() + 1));
            return true;
        };
        EXPECT_TRUE(ScanFolder(root.Path(), callbacks, rules));
        // The vectors are compared in order, so the scan has to give run.sh before tool. The
        // compatible rules find nothing at all, as .sh is not among their extensions either.
        const std::vector<std::string> expected =
            rules == CountingRules::Standard ? std::vector<std::string>{"run.sh", "tool"} : std::vector<std::string>{};
        EXPECT_EQ(found, expected);
    }
    FileCounter counter(CountingRules::Standard);
    FileCounts counts;
    FileError error;
    ASSERT_EQ(counter.Count(root.Path() + "/tool", counts, error), CountOutcome::Counted);
    EXPECT_EQ(counts.language, "Python");
    EXPECT_EQ(counts.sourceLines, 1);
    // The shebang line begins with # and counts as a comment beside # c.
    EXPECT_EQ(counts.commentLines, 2);
    EXPECT_EQ(counter.Count(root.Path() + "/notes", counts, error), CountOutcome::Rejected);
    // The path has neither an extension nor a name from the table, so the answer has to come from
    // the file's first line.
    EXPECT_EQ(CountedKindOf(root.Path() + "/tool", CountingRules::Standard)->table->name, "Python");
    EXPECT_EQ(CountedKindOf(root.Path() + "/tool", CountingRules::Compatible), nullptr);
}

}  // namespace
}  // namespace ruvo
