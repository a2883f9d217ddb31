/*
 * Scans the raw bytes for a type key whose value is a page name, without parsing the PDF.
 */
#include "tests/support/pdf_pages.h"

#include <cctype>

namespace ruvo::test {

int CountPdfPages(const std::string& pdf)
{
    const std::string type = "/Type";
    const std::string page = "/Page";
    int pages = 0;
    for (auto at = pdf.find(type); at != std::string::npos; at = pdf.find(type, at + 1)) {
        auto value = pdf.find_first_not_of(" \r\n\t", at + type.size());
        if (value == std::string::npos || pdf.compare(value, page.size(), page) != 0) continue;
        value += page.size();
        // A letter or digit right after the match means a longer name, so "/Pages" is not counted.
        if (value < pdf.size() && std::isalnum(static_cast<unsigned char>(pdf[value]))) continue;
        ++pages;
    }
    return pages;
}

}  // namespace ruvo::test
