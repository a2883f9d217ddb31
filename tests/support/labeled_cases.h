#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace ruvo::test {

// A table case with a label is shown by it in GoogleTest's messages and test
// names rather than as its bytes. GoogleTest looks for PrintTo where the case
// is declared, so a test file brings this one there: `using test::PrintTo;`.
template <class Case>
    requires requires(const Case& c, std::ostream& out) { out << c.label; }
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.label;
}

// The name generator of a table of labelled cases, INSTANTIATE_TEST_SUITE_P's
// last argument: each case is named by its label, never by its place in the
// table or its bytes, so that `ctest -N` lists the same names in every build.
// A label written as words is joined by underscores, the only other
// character a GoogleTest name may hold (which also rejects two equal names).
struct ByLabel {
    static std::string NameOf(std::string_view label)
    {
        std::string name;
        bool gap = false;
        for (const char c : label) {
            if (!IsWordCharacter(c)) {
                gap = !name.empty();
                continue;
            }
            if (gap) {
                name += '_';
            }
            gap = false;
            name += c;
        }
        return name;
    }

    static bool IsWordCharacter(char c)
    {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    }

    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return NameOf(info.param.label);
    }
};

}  // namespace ruvo::test
