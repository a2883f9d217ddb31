/*
 * Makes a report's bytes in CP932 or UTF-8, whole by ReportBytes or row by row by ReportWriter,
 * which passes rows on in batches. A report asked for as UTF-8 goes straight to the sink. One
 * asked for as CP932 waits in a spool until Finish, since a later batch may come without CP932
 * text, and then the whole report becomes UTF-8 with a byte order mark.
 */
#include "cli/report_bytes.h"

#include <string_view>

#include "platform/cp932_codec.h"
#include "results/report_writer.h"

namespace ruvo {

namespace {

void AppendLines(std::string& out, std::string_view text, bool lfLineEnds)
{
    for (const char c : text) {
        if (c == '\n' && !lfLineEnds) out += '\r';
        out += c;
    }
}

}  // namespace

std::string ReportBytes(const ReportTexts& texts, const ReportHeading& heading, ReportKind kind,
                        ReportEncoding encoding, bool lfLineEnds)
{
    if (encoding == ReportEncoding::Cp932) return EncodeReport(texts, heading, kind);
    std::string out;
    AppendLines(out, heading.utf8, lfLineEnds);
    AppendLines(out, ReportBody(texts.utf8, kind), lfLineEnds);
    return out;
}

ReportWriter::ReportWriter(OutputSink& sink, ReportKind kind, ReportEncoding encoding, bool lfLineEnds)
    : sink_(sink), kind_(kind), lfLineEnds_(lfLineEnds)
{
    const ReportHeading heading = CountReportHeading(kind);
    if (encoding == ReportEncoding::Cp932) spool_ = std::make_unique<SpoolFile>();
    spoolIsCp932_ = spool_ && heading.cp932;
    if (spoolIsCp932_) {
        Put(*heading.cp932);
        return;
    }
    // A UTF-8 report never reads the CP932 rows.
    rows_.cp932.reset();
    if (spool_) Put(kUtf8ByteOrderMark);
    Put(heading.utf8);
}

void ReportWriter::Add(const FileResult& result)
{
    if (result.counted.outcome != CountOutcome::Counted) return;
    counts_.currentPath = result.path;
    CopyLineCounts(result.counted, counts_);
    FillResultRow(counts_, result.name, row_);
    AppendReportRow(rows_, row_);
    // The batch is sent once it reaches 65536 bytes, measured on the UTF-8 text, which is kept for
    // either encoding.
    if (ReportBody(rows_.utf8, kind_).size() >= (1u << 16)) SendRows();
}

void ReportWriter::Finish(const RunTotals&)
{
    SendRows();
    if (spool_) spool_->ReadBack([this](std::string_view part) { return sink_.Write(part); });
}

void ReportWriter::SendRows()
{
    if (rows_.cp932) {
        Put(ReportBody(*rows_.cp932, kind_));
    } else {
        // Must come before the rows are put, or UTF-8 rows would follow CP932 ones in the spool.
        if (spoolIsCp932_) TurnToUtf8();
        Put(ReportBody(rows_.utf8, kind_));
    }
    ClearReportTexts(rows_);
    // Keeps the next batch on the UTF-8 branch even if clearing brings the CP932 text back.
    if (!spoolIsCp932_) rows_.cp932.reset();
}

void ReportWriter::Put(std::string_view text)
{
    AppendLines(pending_, text, lfLineEnds_);
    if (spool_) {
        spool_->Write(pending_);
    } else {
        sink_.Write(pending_);
    }
    pending_.clear();
}

// What the spool holds so far is all CP932 and reads back as the same text.
void ReportWriter::TurnToUtf8()
{
    auto utf8 = std::make_unique<SpoolFile>();
    utf8->Write(kUtf8ByteOrderMark);
    // Goes to the new spool directly, not through Put: the text read back already has its line
    // ends, and Put could make CR LF into CR CR LF.
    spool_->ReadBack([&utf8](std::string_view part) {
        utf8->Write(Cp932ToUtf8(part).value_or(std::string(part)));
        return true;
    });
    spool_ = std::move(utf8);
    spoolIsCp932_ = false;
}

}  // namespace ruvo
