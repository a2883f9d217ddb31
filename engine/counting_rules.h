#pragma once

namespace ruvo {

// Which rules count a file. Standard: each language's own. Compatible: the
// original tool's, byte for byte, for comparing with reports it made.
enum class CountingRules { Standard, Compatible };

// The rules that count while the user has chosen none, in the window and in
// ruvo-count alike.
inline constexpr CountingRules kDefaultCountingRules = CountingRules::Standard;

// What the standard rules read a file as, by its extension: the
// hand-written rules of the C family and HTML, or a language of the table.
enum class SourceLanguage { C, Cpp, Java, Html, Table };

}  // namespace ruvo
