/*
 * Checks which paths are counted, and as what family and language, without writing a file. Each
 * row of one table holds the family under each rule set and the language under the standard rules,
 * and the loop puts the path to FamilyOfPath and CountedExtensionOf.
 */
#include "engine/file_family.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace ruvo {
namespace {

constexpr FileFamily kC = FileFamily::CFamily;
constexpr FileFamily kHtml = FileFamily::Html;
constexpr FileFamily kNone = FileFamily::NotCounted;

// The compatible rules count their seven extensions; the standard rules
// those and the other C++ and HTML ones, each read as its language.
TEST(FileFamilyTest, TheLastExtensionInAnyCaseDecidesByTheRules)
{
    struct Case {
        const char* path;
        FileFamily compatible;
        FileFamily standard;
        // Empty in exactly the rows where the standard family is kNone, so the two lookups have to
        // agree on what is counted.
        std::optional<SourceLanguage> language;  // under the standard rules
    };
    // Only what follows the last dot of the last path part decides: a.tar.c is C, while x.c.bak
    // and dir.c/file are not counted. Letter case is ignored, so MAIN.C is C and not C++, and .c
    // counts with nothing before its dot.
    const std::vector<Case> cases = {
        {"/src/a.c", kC, kC, SourceLanguage::C},
        {"MAIN.C", kC, kC, SourceLanguage::C},
        {"emb.Pc", kC, kC, SourceLanguage::C},
        {"util.CPP", kC, kC, SourceLanguage::Cpp},
        {"Q.Java", kC, kC, SourceLanguage::Java},
        {"x.h", kC, kC, SourceLanguage::Cpp},
        {"Page.HTML", kHtml, kHtml, SourceLanguage::Html},
        {"d.htm", kHtml, kHtml, SourceLanguage::Html},
        {".c", kC, kC, SourceLanguage::C},
        {"a.tar.c", kC, kC, SourceLanguage::C},
        {"a.hpp", kNone, kC, SourceLanguage::Cpp},
        {"b.CC", kNone, kC, SourceLanguage::Cpp},
        {"c.cxx", kNone, kC, SourceLanguage::Cpp},
        {"d.c++", kNone, kC, SourceLanguage::Cpp},
        {"e.hh", kNone, kC, SourceLanguage::Cpp},
        {"f.hxx", kNone, kC, SourceLanguage::Cpp},
        {"g.h++", kNone, kC, SourceLanguage::Cpp},
        {"h.inl", kNone, kC, SourceLanguage::Cpp},
        {"i.ipp", kNone, kC, SourceLanguage::Cpp},
        {"j.Tpp", kNone, kC, SourceLanguage::Cpp},
        {"b.xhtml", kNone, kHtml, SourceLanguage::Html},
        {"x.c.bak", kNone, kNone, std::nullopt},
        {"p.html5", kNone, kNone, std::nullopt},
        {"noext", kNone, kNone, std::nullopt},
        {"dir.c/file", kNone, kNone, std::nullopt},
        {"notes.", kNone, kNone, std::nullopt},
        {"", kNone, kNone, std::nullopt},
        // Longer than any counted extension, though ending in one.
        {"a.xjava", kNone, kNone, std::nullopt},
        {"a.xxhtml", kNone, kNone, std::nullopt},
        {"dir.x/java", kNone, kNone, std::nullopt},
        {"/deep/er.d/Lib.Htm", kHtml, kHtml, SourceLanguage::Html},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FamilyOfPath(c.path, CountingRules::Compatible), c.compatible) << c.path;
        EXPECT_EQ(FamilyOfPath(c.path, CountingRules::Standard), c.standard) << c.path;
        const CountedExtension* counted = CountedExtensionOf(c.path, CountingRules::Standard);
        // A null pointer becomes nullopt before the comparison, so counted is dereferenced only
        // when an entry was found.
        EXPECT_EQ(counted ? std::optional(counted->language) : std::nullopt, c.language) << c.path;
    }
}

}  // namespace
}  // namespace ruvo
