/*
 * Runs TypedPatterns over a table of typed texts and compares the optional it returns: a list of
 * patterns as soon as one * or ? appears, nullopt when the text holds plain names or nothing at
 * all.
 */
#include "commands/dialogs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace ruvo {
namespace {

using Patterns = std::optional<std::vector<std::string>>;

TEST(TypedPatterns, WildcardsMakeAFilterPlainNamesDoNot)
{
    const struct {
        const char* typed;
        Patterns patterns;
    } cases[] = {
        {"*", std::vector<std::string>{"*"}},
        {"*.java", std::vector<std::string>{"*.java"}},
        {"*.c;*.h", std::vector<std::string>{"*.c", "*.h"}},
        {"*.c *.h", std::vector<std::string>{"*.c", "*.h"}},
        {" *.c ;\t*.h; ", std::vector<std::string>{"*.c", "*.h"}},
        {"main.?", std::vector<std::string>{"main.?"}},
        // One wildcard is enough; the plain names beside it filter too.
        {"Makefile;*.mk", std::vector<std::string>{"Makefile", "*.mk"}},
        {"\"*.c\"", std::vector<std::string>{"*.c"}},
        // As in Windows, names without a dot as well.
        {"*.*", std::vector<std::string>{"*"}},
        {"main.c", std::nullopt},
        {"my file.c", std::nullopt},
        {"\"a.c\" \"b.c\"", std::nullopt},
        {"a[1].c", std::nullopt},
        {"", std::nullopt},
        {";;", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The optional is compared as a whole, so nullopt and an empty list are different answers:
        // ";;" has to give nullopt, not a list without entries.
        EXPECT_EQ(TypedPatterns(c.typed), c.patterns);
    }
}

}  // namespace
}  // namespace ruvo
