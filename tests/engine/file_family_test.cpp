#include "engine/file_family.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruvo {
namespace {

TEST(FileFamilyTest, TheLastExtensionInAnyCaseDecides)
{
    struct Case {
        const char* path;
        FileFamily family;
    };
    const std::vector<Case> cases = {
        {"/src/a.c", FileFamily::CFamily},   {"MAIN.C", FileFamily::CFamily},
        {"emb.Pc", FileFamily::CFamily},     {"util.CPP", FileFamily::CFamily},
        {"Q.Java", FileFamily::CFamily},     {"x.h", FileFamily::CFamily},
        {"Page.HTML", FileFamily::Html},     {"d.htm", FileFamily::Html},
        {".c", FileFamily::CFamily},         {"a.tar.c", FileFamily::CFamily},
        {"a.hpp", FileFamily::NotCounted},   {"b.cc", FileFamily::NotCounted},
        {"x.c.bak", FileFamily::NotCounted}, {"p.html5", FileFamily::NotCounted},
        {"noext", FileFamily::NotCounted},   {"dir.c/file", FileFamily::NotCounted},
        {"notes.", FileFamily::NotCounted},  {"", FileFamily::NotCounted},
        // Longer than any counted extension, though ending in one.
        {"a.xjava", FileFamily::NotCounted}, {"b.xhtml", FileFamily::NotCounted},
        {"dir.x/java", FileFamily::NotCounted}, {"/deep/er.d/Lib.Htm", FileFamily::Html},
    };
    for (const Case& c : cases) EXPECT_EQ(FamilyOfPath(c.path), c.family) << c.path;
}

}  // namespace
}  // namespace ruvo
