#pragma once

#include <ostream>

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

}  // namespace ruvo::test
