/*
 * Checks the map that gives files a language by extension or by whole name, first by itself and
 * then as counting uses it. The plain tests parse single mappings and comma-separated lists into
 * maps of their own and look paths up in them. The fixture test installs a map for the whole
 * process with UseCountAs, asks FamilyOfPath and FileCounter what they make of the mapped files,
 * and then empties the map in use.
 */
#include "engine/count_as.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/file_counter.h"
#include "engine/file_tables.h"
#include "platform/file_error.h"
#include "tests/support/labeled_cases.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

using test::PrintTo;

// The map in use is the process's: each test leaves none behind.
class CountAsTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT has left the test body early, so a mapping such as h=Python cannot
    // reach a later test in the same process.
    void TearDown() override { UseCountAs({}); }
};

struct MappingCase {
    const char* label;
    const char* mapping;
    CountAsProblem problem;
};

constexpr MappingCase kMappingCases[] = {
    {"an extension", "tpl=HTML", CountAsProblem::None},
    {"an extension with its dot", ".tpl=html", CountAsProblem::None},
    {"a whole name", "BUILD.bazel=Python", CountAsProblem::None},
    {"a language of blanks", "vbx = Visual Basic", CountAsProblem::None},
    {"a language not known", "tpl=Klingon", CountAsProblem::UnknownLanguage},
    {"no language", "tpl=", CountAsProblem::UnknownLanguage},
    {"no equals sign", "tpl", CountAsProblem::BadForm},
    {"no key", "=Python", CountAsProblem::BadForm},
    {"a dot alone", ".=Python", CountAsProblem::BadForm},
    {"an extension of two dots", ".tar.gz=Python", CountAsProblem::BadForm},
    {"a key with a folder", "src/x=Python", CountAsProblem::BadForm},
};

class MappingTest : public ::testing::TestWithParam<MappingCase> {};

TEST_P(MappingTest, IsTakenOnlyWhenItNamesAKeyAndALanguage)
{
    CountAsMap map;
    EXPECT_EQ(map.Add(GetParam().mapping), GetParam().problem);
    // A refused mapping must leave nothing behind: "tpl=Klingon" has a usable key but adds no
    // entry.
    EXPECT_EQ(map.empty(), GetParam().problem != CountAsProblem::None);
}

INSTANTIATE_TEST_SUITE_P(CountAs, MappingTest, ::testing::ValuesIn(kMappingCases), test::ByLabel());

struct LookupCase {
    const char* path;
    const char* language;  // empty: the map counts it as nothing
};

TEST(CountAsMapTest, FindsByExtensionCaseAsideAndByWholeNameAsWritten)
{
    CountAsMap map;
    std::string wrong;
    // The blanks around items and the empty item after the last comma must be passed over without
    // a problem.
    ASSERT_EQ(AddCountAsList(" .tpl=HTML, .inc=C, BUILD.bazel=Python, Jenkinsfile=Groovy, h=C ,", map, wrong),
              CountAsProblem::None);
    // A key with a dot inside, such as BUILD.bazel, matches only a whole name in its own letter
    // case. Jenkinsfile has no dot, so it serves both as a name and as an extension, the latter in
    // any case.
    const LookupCase cases[] = {
        {"site/page.tpl", "HTML"},    {"site/PAGE.TPL", "HTML"}, {"tpl", ""},  // ".tpl" maps no whole name
        {"lib/x.inc", "C"},           {"a/BUILD.bazel", "Python"},          {"a/build.bazel", ""},
        {"ci/Jenkinsfile", "Groovy"}, {"ci/x.jenkinsfile", "Groovy"},       {"old.h", "C"},
        {"x.html", ""},               {"noext", ""},
    };
    for (const LookupCase& c : cases) {
        const CountedExtension* found = map.Find(c.path);
        // A null result becomes the empty string, so one comparison covers both found and not
        // found.
        EXPECT_EQ(found ? LanguageNameOf(*found) : "", std::string_view(c.language)) << c.path;
    }
    // "tpl" alone maps a file of that whole name too.
    CountAsMap bare;
    ASSERT_EQ(bare.Add("tpl=HTML"), CountAsProblem::None);
    ASSERT_NE(bare.Find("dir/tpl"), nullptr);
}

TEST(CountAsMapTest, ALaterMappingOfAKeyReplacesTheEarlierAndAListNamesTheFirstWrongOne)
{
    CountAsMap map;
    std::string wrong;
    // x and X are one key, so Python replaces C. Both y=Nope and z are refused, but only the first
    // is reported, and w=Go after them is still added.
    EXPECT_EQ(AddCountAsList("x=C,X=Python,y=Nope,z,w=Go", map, wrong), CountAsProblem::UnknownLanguage);
    EXPECT_EQ(wrong, "y=Nope");
    EXPECT_EQ(LanguageNameOf(*map.Find("a.x")), "Python");
    EXPECT_EQ(map.Find("a.y"), nullptr);
    EXPECT_EQ(LanguageNameOf(*map.Find("a.w")), "Go");
}

// The map decides before the built-in extensions, only under the standard
// rules, and the count reads the file by the mapped language's rules.
TEST_F(CountAsTest, TheStandardRulesCountAMappedFileByItsLanguage)
{
    test::TempFolder folder;
    const std::string tpl = folder.Write("page.tpl", "<!-- c -->\n<p>x</p>\n\n");
    const std::string header = folder.Write("old.h", "# c\nx = 1\n");
    CountAsMap map;
    ASSERT_EQ(map.Add("tpl=HTML"), CountAsProblem::None);
    ASSERT_EQ(map.Add("h=Python"), CountAsProblem::None);
    UseCountAs(std::move(map));

    EXPECT_EQ(FamilyOfPath(tpl, CountingRules::Standard), FileFamily::Html);
    EXPECT_EQ(FamilyOfPath(tpl, CountingRules::Compatible), FileFamily::NotCounted);
    // The map holds h=Python, yet the compatible rules keep the built-in family.
    EXPECT_EQ(FamilyOfPath(header, CountingRules::Compatible), FileFamily::CFamily);

    FileCounter counter(CountingRules::Standard);
    FileCounts counts;
    FileError error;
    ASSERT_EQ(counter.Count(tpl, counts, error), CountOutcome::Counted);
    EXPECT_EQ(counts.language, "HTML");
    EXPECT_EQ(counts.sourceLines, 1);
    EXPECT_EQ(counts.commentLines, 1);
    EXPECT_EQ(counts.blankLines, 1);

    FileCounts python;
    ASSERT_EQ(counter.Count(header, python, error), CountOutcome::Counted);
    EXPECT_EQ(python.language, "Python");
    // "# c" counts as a comment only because the header is read as Python.
    EXPECT_EQ(python.commentLines, 1);

    UseCountAs({});
    EXPECT_EQ(LanguageNameOf(*CountedExtensionOf(header, CountingRules::Standard)), "C++");
}

}  // namespace
}  // namespace ruvo
