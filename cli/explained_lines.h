#pragma once

#include <cstdint>
#include <string>

#include "engine/file_lines.h"
#include "results/output_sink.h"

namespace ruvo {

// The lines of a file as --explain prints them, one output line each: its
// number, what it counted as (S source, C comment, SC both, B blank, N
// none) and its text as UTF-8 made safe for a terminal, tabs and
// backslashes kept. The letters are the same in every language.
class ExplainedLines : public FileLineVisitor {
public:
    ExplainedLines(OutputSink& sink, const FileLineReader& reader) : sink_(sink), reader_(reader) {}
    void Line(const FileLine& line) override;

private:
    OutputSink& sink_;
    const FileLineReader& reader_;  // says the encoding of the file read
    std::int64_t number_ = 0;
    std::string piece_;
};

}  // namespace ruvo
