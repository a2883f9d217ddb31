#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/file_family.h"

namespace ruvo {

// Why a mapping written as "KEY=LANGUAGE" was not taken.
enum class CountAsProblem {
    None,
    BadForm,          // no '=', no key, or a key no file could have
    UnknownLanguage,  // not C, C++, Java, HTML nor one of the table
};

// Extensions and file names the user has the standard rules count as a
// language of their choice. A key ".tpl" maps the extension, "tpl" the
// extension or a file of no extension of that whole name, "BUILD.bazel" a
// file of that whole name; extensions case aside, names as written. A later
// mapping of the same key replaces the earlier.
class CountAsMap {
public:
    CountAsProblem Add(std::string_view mapping);
    bool empty() const { return kinds_.empty(); }

    // The map's keys as a file dialog's patterns: "*.tpl", "Jenkinsfile".
    std::vector<std::string> Patterns() const;

    // What `path` is counted as by the map; null when it maps nothing.
    const CountedExtension* Find(std::string_view path) const;

private:
    // Each key with its kind; held apart so that the kinds' views of their
    // keys and the maps' pointers stay put.
    struct Kind {
        std::string key;
        CountedExtension counted;
    };
    const CountedExtension* Keep(std::string key, const CountedExtension& kind);

    std::vector<std::unique_ptr<Kind>> kinds_;
    std::unordered_map<std::string_view, const CountedExtension*> byExtension_;
    std::unordered_map<std::string_view, const CountedExtension*> byName_;
};

// Reads a comma-separated list of mappings into `map`, each that can be
// taken; returns the problem of the first that cannot, with `wrong` set
// to it.
CountAsProblem AddCountAsList(std::string_view list, CountAsMap& map, std::string& wrong);

// The map the standard rules look up before their own extensions. A front
// end sets it only while nothing counts or searches (threads started later
// see it); every map set stays alive to the end, so a details window read
// later never finds its kind freed.
void UseCountAs(CountAsMap map);
const CountAsMap* CountAsInUse();

}  // namespace ruvo
