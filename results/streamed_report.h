#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/spool_file.h"
#include "results/report_texts.h"
#include "results/report_writer.h"
#include "results/result_writer.h"

namespace ruvo {

enum class ReportEncoding { Cp932, Utf8 };

// A csv, xls or txt report under `heading` in the encoding asked for: cp932
// gives exactly what the program's Save writes; utf-8 the same report as
// UTF-8 without a byte order mark, with CR LF line ends, or LF with
// `lfLineEnds`.
std::string ReportBytes(const ReportTexts& texts, const ReportHeading& heading, ReportKind kind,
                        ReportEncoding encoding, bool lfLineEnds);

// The count's report, written as its files come. A UTF-8 report goes out
// at once. A CP932 one is held in a spool file until the end, since a
// single name CP932 cannot carry makes the whole report UTF-8 after a byte
// order mark, as Save makes it.
class StreamedReportWriter : public ResultWriter {
public:
    // Where a CP932 report is held; a test gives one that fails.
    using SpoolMaker = std::function<std::unique_ptr<SpoolFile>()>;

    StreamedReportWriter(OutputSink& sink, ReportKind kind, ReportEncoding encoding, bool lfLineEnds,
                 SpoolMaker makeSpool = [] { return std::make_unique<SpoolFile>(); });
    void Shape(const FileView& file, std::string& piece) const override;
    void Add(const CountedFile& counted, std::string_view piece) override;
    void Finish(const RunTotals& totals) override;

private:
    void Put(std::string_view text);
    void Send();
    void TurnToUtf8();
    void ReadBackInto(const std::function<bool(std::string_view)>& part);

    OutputSink& sink_;
    const ReportKind kind_;
    const ReportEncoding encoding_;
    const bool lfLineEnds_;
    const SpoolMaker makeSpool_;
    // A CP932 report, until its end; null for a UTF-8 one.
    std::unique_ptr<SpoolFile> spool_;
    bool spoolIsCp932_ = false;
    std::string pending_;
};

}  // namespace ruvo
