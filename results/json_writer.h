#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/counting_rules.h"
#include "platform/file_error.h"
#include "results/file_results.h"
#include "results/result_writer.h"

namespace ruvo {

// How the JSON of a count or a comparison names its rules.
std::string_view RulesName(CountingRules rules);

// The texts of why a file was not counted, in the language of the one who
// reads the JSON: made by the front end.
struct ReasonTexts {
    std::string notCounted;
    std::function<std::string(const FileError&)> unreadable;
};

// The run as UTF-8 JSON: the rules it counted by, every file with its
// outcome and counts (one not counted with its reasonCode and reason), the
// places that could not be reached, the totals, and the totals by
// extension and language. A path or name that is not valid
// UTF-8 has U+FFFD for each bad byte, and the path's exact bytes go in
// "pathBytes" as hex. Each file is written as it comes.
class JsonWriter : public ResultWriter {
public:
    // Without `withFiles` the JSON has no "files": only the totals.
    JsonWriter(OutputSink& sink, ReasonTexts reasons, CountingRules rules, bool withFiles = true)
        : sink_(sink), reasons_(std::move(reasons)), rules_(rules), withFiles_(withFiles)
    {
    }
    void Shape(const FileView& file, std::string& piece) const override;
    void Add(const CountedFile& counted, std::string_view piece) override;
    void Unreached(const FileError& error, bool brokenLink) override;
    void Finish(const RunTotals& totals) override;

private:
    void Send();

    OutputSink& sink_;
    const ReasonTexts reasons_;
    const CountingRules rules_;
    const bool withFiles_;
    bool anyFile_ = false;
    std::string pending_;
    // Few, and named after the files.
    std::vector<std::pair<FileError, bool>> unreached_;
};

// The JSON of a run held whole, its files in `files`' order: what the
// writer above gives for them.
std::string RunJson(const std::vector<FileResult>& files, const ReasonTexts& reasons, CountingRules rules);

}  // namespace ruvo
