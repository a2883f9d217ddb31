#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "cli/aligned_columns.h"
#include "cli/cli_texts.h"
#include "results/file_results.h"
#include "results/result_writer.h"

namespace ruvo {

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

    // With `totalsOnly` no file is shown: a line for each language or
    // extension (the summary's block instead, with `summary`) and the totals.
    TerminalTableWriter(OutputSink& sink, const CliTexts& texts, bool summary, std::optional<SortKey> sort,
                        std::optional<TotalsKind> totalsOnly = std::nullopt);
    void Shape(const FileView& file, std::string& piece) const override;
    // A line's share is only its name escaped.
    bool ShapesInParallel() const override { return false; }
    void Add(const CountedFile& counted, std::string_view piece) override;
    void Finish(const RunTotals& totals) override;

private:
    // The four counts and the ratio; the name is the last column.
    static constexpr std::size_t kCounts = std::extent_v<decltype(CliTexts::headings)> - 1;

    // The numbers of a line as text; all ASCII, so each shows as wide as it
    // is long.
    class CountTexts {
    public:
        explicit CountTexts(const LineTotals& counts);
        std::string_view operator[](std::size_t k) const { return {digits_[k], lengths_[k]}; }

    private:
        char digits_[kCounts][20];  // as long as the longest long long
        unsigned char lengths_[kCounts];
    };

    // Lines held until the columns are fitted to them all, their names end
    // to end in one buffer.
    class HeldLines {
    public:
        void Add(const CountTexts& numbers, std::string_view name);
        std::size_t Size() const { return lines_.size(); }
        // `take(numbers, name)` for each line in order.
        template <typename Take>
        void ForEach(Take take) const;
        void Release();

    private:
        struct Line {
            CountTexts numbers;
            std::size_t nameEnd;
        };
        std::vector<Line> lines_;
        std::string names_;
    };

    std::string TotalsName(const LineTotals& totals) const;
    std::string_view SuffixOf(std::size_t count) const;
    std::size_t WidthOf(std::size_t count, const CountTexts& numbers) const;
    void Fit(const CountTexts& numbers, std::string_view name);
    void Hold(HeldLines& lines, const LineTotals& counts, std::string_view name);
    void AppendLine(const CountTexts& numbers, std::string_view name);
    void AppendAll(const HeldLines& lines);
    void LayOutAhead();
    void StartStreaming();
    void Send();

    OutputSink& sink_;
    const CliTexts& texts_;
    const bool summary_;
    const std::optional<SortKey> sort_;
    const std::optional<TotalsKind> totalsOnly_;
    const std::size_t unitWidth_;
    std::string_view headings_[kCounts + 1];
    // The files held back until the look-ahead is full.
    HeldLines ahead_;
    LineTotals soFar_;
    AlignedColumns columns_;
    bool streaming_ = false;
    std::string pending_;
};

}  // namespace ruvo
