#pragma once

#include <string>
#include <vector>

#include "results/file_results.h"
#include "results/result_writer.h"
#include "tests/support/string_sink.h"

namespace ruvo::test {

// What `writer` makes of `files` into `sink`, written as a run writes them:
// each file's share shaped and added in order, then the totals.
inline std::string WrittenRun(ResultWriter& writer, const StringSink& sink, const std::vector<FileResult>& files)
{
    RunTotals totals;
    for (const FileResult& file : files) {
        std::string piece;
        writer.Shape(file.View(), piece);
        writer.Add(file.counted, piece);
        totals.Add(file.path, file.counted);
    }
    writer.Finish(totals);
    return sink.Bytes();
}

}  // namespace ruvo::test
