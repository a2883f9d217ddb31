#pragma once

#include <string>
#include <utility>

#include "engine/file_diff.h"

namespace ruvo::test {

// A comparison's entry as a test writes it down.
inline DiffEntry DiffEntryOf(std::string path, std::string extension, DiffStatus status, LineChanges changes,
                             bool wholeFile = false)
{
    DiffEntry entry;
    entry.path = std::move(path);
    entry.extension = std::move(extension);
    entry.diff.status = status;
    entry.diff.changes = changes;
    entry.diff.wholeFile = wholeFile;
    return entry;
}

}  // namespace ruvo::test
