#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_texts.h"
#include "cli/file_results.h"
#include "cli/result_writer.h"

namespace ruvo {

// Columns a UTF-8 text takes in a terminal: East Asian wide characters two,
// everything else one.
std::size_t DisplayWidth(const std::string& utf8);

using TableLine = std::vector<std::string>;

// Columns of lines, every column right-aligned but the last, which is left
// as it is; each column as wide as the widest cell it was fitted to.
class AlignedColumns {
public:
    void Fit(const TableLine& line);
    void AppendLine(std::string& out, const TableLine& line) const;
    // A rule as long as the columns are wide.
    void AppendRule(std::string& out) const;

private:
    std::vector<std::size_t> widths_;
};

// `lines` (the headings first, all of one width) aligned in columns; a rule
// goes above each line of `ruledLines`.
std::string FormatAlignedTable(const std::vector<TableLine>& lines, const std::vector<std::size_t>& ruledLines);

// The counted files as an aligned UTF-8 table for reading in a terminal,
// the names last so that long paths do not push the numbers apart; then,
// with `summary`, a line for each extension; and a line with the totals at
// the end, each block under a rule. Control bytes in names are shown
// escaped (TerminalSafe). The columns fit every line when the run has at
// most kTableLookAhead counted files; a longer table is sized from its
// first kTableLookAhead files, with room for totals ten times theirs, and a
// wider count further down widens its column from its own line on, so
// nothing is ever cut.
class TerminalTableWriter : public ResultWriter {
public:
    static constexpr std::size_t kTableLookAhead = 4096;

    TerminalTableWriter(OutputSink& sink, const CliTexts& texts, bool summary, std::optional<SortKey> sort);
    void Shape(const FileResult& result, std::string& piece) const override;
    void Add(const CountedFile& counted, std::string_view piece) override;
    void Finish(const RunTotals& totals) override;

private:
    TableLine TotalsLine(const LineTotals& totals) const;
    void StartStreaming();
    void Send();

    OutputSink& sink_;
    const CliTexts& texts_;
    const bool summary_;
    const std::optional<SortKey> sort_;
    // The headings and the files held back until the look-ahead is full.
    std::vector<TableLine> ahead_;
    TableLine scratch_;
    LineTotals soFar_;
    AlignedColumns columns_;
    bool streaming_ = false;
    std::string pending_;
};

}  // namespace ruvo
