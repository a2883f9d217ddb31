/*
 * Turns mappings written as text into lookups from a path to the kind it is counted as.
 * AddCountAsList splits a list and hands each piece to CountAsMap::Add, which files it under an
 * extension, a whole name or both. UseCountAs then publishes a finished map through an atomic
 * pointer, which CountAsInUse reads without the lock.
 */
#include "engine/count_as.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/path_parts.h"

namespace ruvo {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

struct InUse {
    std::mutex mutex;
    std::vector<std::unique_ptr<const CountAsMap>> kept;
    std::atomic<const CountAsMap*> current = nullptr;
};

InUse& Maps()
{
    static InUse maps;
    return maps;
}

}  // namespace

const CountedExtension* CountAsMap::Keep(std::string key, const CountedExtension& kind)
{
    auto& kept = kinds_.emplace_back(std::make_unique<Kind>(Kind{std::move(key), kind}));
    // The view is taken once the key has reached its final place on the heap: a short string's
    // characters can move with the string object, and an earlier view would dangle.
    kept->counted.extension = kept->key;
    return &kept->counted;
}

CountAsProblem CountAsMap::Add(std::string_view mapping)
{
    const std::size_t equals = mapping.find('=');
    if (equals == std::string_view::npos) return CountAsProblem::BadForm;
    std::string_view key = Trimmed(mapping.substr(0, equals));
    const bool extensionOnly = key.starts_with('.');
    if (extensionOnly) key.remove_prefix(1);
    // An extension runs from the last dot, so a dotted key is a whole name.
    const bool dotted = key.find('.') != std::string_view::npos;
    // ".d.ts" is refused here: Find looks extensions up from the last dot only, so such a key
    // could never match.
    if (key.empty() || key.find('/') != std::string_view::npos || key.find('\0') != std::string_view::npos ||
        (extensionOnly && dotted)) {
        return CountAsProblem::BadForm;
    }
    const std::optional<CountedExtension> kind = KindOfLanguage(Trimmed(mapping.substr(equals + 1)));
    if (!kind) return CountAsProblem::UnknownLanguage;
    // "Tpl" is stored twice, as ".tpl" by extension and "Tpl" by name; ".tpl" takes only this
    // branch, "BUILD.bazel" only the next.
    if (!dotted) {
        const CountedExtension* counted = Keep("." + LowerAscii(key), *kind);
        // For a repeated key only the pointer is replaced: the table's own key still views the
        // earlier Kind's string, so replaced Kinds must stay in kinds_.
        byExtension_.insert_or_assign(counted->extension, counted);
    }
    if (!extensionOnly) {
        const CountedExtension* counted = Keep(std::string(key), *kind);
        byName_.insert_or_assign(counted->extension, counted);
    }
    return CountAsProblem::None;
}

const CountedExtension* CountAsMap::Find(std::string_view path) const
{
    const std::string_view name = FileNameWithExtension(path);
    // A whole name wins over the extension of the same file.
    if (const auto named = byName_.find(name); named != byName_.end()) return named->second;
    const std::string_view extension = SplitPath(path).extension;
    if (extension.empty() || byExtension_.empty()) return nullptr;
    const auto found = byExtension_.find(LowerAscii(extension));
    return found != byExtension_.end() ? found->second : nullptr;
}

std::vector<std::string> CountAsMap::Patterns() const
{
    std::vector<std::string> patterns;
    for (const auto& [extension, counted] : byExtension_) patterns.push_back("*" + std::string(extension));
    for (const auto& [name, counted] : byName_) patterns.emplace_back(name);
    std::sort(patterns.begin(), patterns.end());
    return patterns;
}

CountAsProblem AddCountAsList(std::string_view list, CountAsMap& map, std::string& wrong)
{
    CountAsProblem first = CountAsProblem::None;
    // For "a=C,b=Java" (10 characters) start goes 0, 4, 11 and the loop ends; an empty list gives
    // one empty piece, which is skipped.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view mapping = Trimmed(list.substr(start, comma - start));
        start = comma + 1;
        if (mapping.empty()) continue;
        const CountAsProblem problem = map.Add(mapping);
        if (problem != CountAsProblem::None && first == CountAsProblem::None) {
            first = problem;
            wrong = mapping;
        }
    }
    return first;
}

void UseCountAs(CountAsMap map)
{
    InUse& maps = Maps();
    const std::lock_guard lock(maps.mutex);
    if (map.empty()) {
        maps.current.store(nullptr, std::memory_order_release);
        return;
    }
    // The map is owned before its address is published, and the release store lets a thread that
    // loads the pointer see it fully built.
    maps.kept.push_back(std::make_unique<const CountAsMap>(std::move(map)));
    maps.current.store(maps.kept.back().get(), std::memory_order_release);
}

const CountAsMap* CountAsInUse() { return Maps().current.load(std::memory_order_acquire); }

}  // namespace ruvo
