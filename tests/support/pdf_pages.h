#pragma once

#include <string>

namespace ruvo::test {

// Pages of a PDF as Qt writes it: page objects are "/Type /Page"; "/Type
// /Pages" is the tree above them.
int CountPdfPages(const std::string& pdf);

}  // namespace ruvo::test
