#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "results/file_results.h"
#include "results/result_writer.h"

namespace ruvo {

enum class PlainSeparator { Comma, Tab };

// The machine-stable csv or tsv, UTF-8 with LF: an English header, plain
// integers, one row per counted file, and a last row named `total`; or,
// with `totalsOnly`, one row per language or extension and the `total`
// row. A name is written as the UTF-8 reports write it; in csv a field
// holding a comma, a quote, CR or LF is quoted ("" for a quote), in tsv a
// tab, LF, CR and backslash are written \t \n \r \\. Nothing else is
// changed: no spreadsheet guard, no unit. What this writes is a promise
// to the programs that read it.
class PlainReportWriter : public ResultWriter {
public:
    PlainReportWriter(OutputSink& sink, PlainSeparator separator, std::optional<TotalsKind> totalsOnly,
                      std::optional<SortKey> sort);
    void Shape(const FileView& file, std::string& piece) const override;
    void Add(const CountedFile& counted, std::string_view piece) override;
    void Finish(const RunTotals& totals) override;

private:
    void AppendField(std::string& out, std::string_view text) const;
    void AppendRow(std::string& out, std::string_view name, std::string_view second, const LineTotals& counts) const;
    void Send();

    OutputSink& sink_;
    const char separator_;
    const std::optional<TotalsKind> totalsOnly_;
    const std::optional<SortKey> sort_;
    std::string pending_;
};

}  // namespace ruvo
