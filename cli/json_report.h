#pragma once

#include <string>
#include <string_view>

#include "cli/cli_texts.h"
#include "cli/file_results.h"
#include "cli/result_writer.h"
#include "engine/counting_rules.h"

namespace ruvo {

// How the JSON of a count or a comparison names its rules.
std::string_view RulesName(CountingRules rules);

// The run as UTF-8 JSON: the rules it counted by, every file with its
// outcome and counts, the totals, and the totals by extension. A path or name that is not valid
// UTF-8 has U+FFFD for each bad byte, and the path's exact bytes go in
// "pathBytes" as hex. Reasons are in the texts' language. Each file is
// written as it comes.
class JsonWriter : public ResultWriter {
public:
    JsonWriter(OutputSink& sink, const CliTexts& texts, CountingRules rules)
        : sink_(sink), texts_(texts), rules_(rules)
    {
    }
    void Shape(const FileView& file, std::string& piece) const override;
    void Add(const CountedFile& counted, std::string_view piece) override;
    void Finish(const RunTotals& totals) override;

private:
    void Send();

    OutputSink& sink_;
    const CliTexts& texts_;
    const CountingRules rules_;
    bool anyFile_ = false;
    std::string pending_;
};

}  // namespace ruvo
