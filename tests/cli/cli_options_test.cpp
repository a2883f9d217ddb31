#include "cli/cli_options.h"

#include <gtest/gtest.h>

#include <string>

namespace ruvo {
namespace {

TEST(CliUsage, NamesTheCountedExtensionsOnTheLineThatSaysWhatIsCounted)
{
    EXPECT_NE(CliUsage().find("の割合を数えます。対象: .c .pc .cpp .java .h .html .htm\n\n  -o "), std::string::npos)
        << CliUsage();
}

}  // namespace
}  // namespace ruvo
