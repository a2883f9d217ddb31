#include "results/streamed_report.h"

#include <string_view>

#include "platform/cp932_codec.h"
#include "results/report_writer.h"

namespace ruvo {

namespace {

// A shaped row starts with one of these: its bytes are CP932, or UTF-8.
constexpr char kCp932Row = 'c';
constexpr char kUtf8Row = 'u';

// Spooled CP932 read as the text it carries; it was written from that text.
std::string AsText(std::string_view cp932) { return Cp932ToUtf8(cp932).value_or(std::string(cp932)); }

}  // namespace

std::string ReportBytes(const ReportTexts& texts, const ReportHeading& heading, ReportKind kind,
                        ReportEncoding encoding, bool lfLineEnds)
{
    if (encoding == ReportEncoding::Cp932) return EncodeReport(texts, heading, kind);
    std::string out;
    AppendReportLines(out, heading.utf8, kind, !lfLineEnds);
    AppendReportLines(out, ReportBody(texts.utf8, kind), kind, !lfLineEnds);
    return out;
}

StreamedReportWriter::StreamedReportWriter(OutputSink& sink, ReportKind kind, ReportEncoding encoding,
                                           bool lfLineEnds, SpoolMaker makeSpool)
    : sink_(sink), kind_(kind), encoding_(encoding), lfLineEnds_(lfLineEnds), makeSpool_(std::move(makeSpool))
{
    const ReportHeading heading = CountReportHeading(kind);
    if (encoding == ReportEncoding::Cp932) spool_ = makeSpool_();
    spoolIsCp932_ = spool_ && heading.cp932;
    if (spoolIsCp932_) {
        Put(*heading.cp932);
        return;
    }
    if (spool_) Put(kUtf8ByteOrderMark);
    Put(heading.utf8);
}

void StreamedReportWriter::Shape(const FileView& file, std::string& piece) const
{
    if (file.counted.outcome != CountOutcome::Counted) return;
    ReportTexts texts;
    // A UTF-8 report never reads the CP932 rows.
    if (encoding_ == ReportEncoding::Utf8) texts.cp932.reset();
    AppendReportRow(texts, file.name, file.counted, kind_);
    piece = texts.cp932 ? kCp932Row : kUtf8Row;
    AppendReportLines(piece, ReportBody(texts.cp932 ? *texts.cp932 : texts.utf8, kind_), kind_, !lfLineEnds_);
}

void StreamedReportWriter::Add(const CountedFile&, std::string_view piece)
{
    if (piece.empty()) return;
    const bool cp932 = piece.front() == kCp932Row;
    piece.remove_prefix(1);
    if (!cp932 && spoolIsCp932_) TurnToUtf8();
    // A row CP932 carries, in a report already made UTF-8.
    if (cp932 && !spoolIsCp932_) {
        pending_ += AsText(piece);
    } else {
        pending_ += piece;
    }
    if (pending_.size() >= (1u << 16)) Send();
}

void StreamedReportWriter::Finish(const RunTotals&)
{
    Send();
    if (spool_) ReadBackInto([this](std::string_view part) { return sink_.Write(part); });
}

// A spool that lost bytes fails the output: a report with rows missing
// must not pass for the whole one.
void StreamedReportWriter::ReadBackInto(const std::function<bool(std::string_view)>& part)
{
    if (!spool_->ReadBack(part) && spool_->Error() != 0) sink_.Fail(spool_->Error());
}

void StreamedReportWriter::Put(std::string_view text) { AppendReportLines(pending_, text, kind_, !lfLineEnds_); }

void StreamedReportWriter::Send()
{
    if (spool_) {
        spool_->Write(pending_);
    } else {
        sink_.Write(pending_);
    }
    pending_.clear();
}

// What the spool holds so far is all CP932 and reads back as the same text.
void StreamedReportWriter::TurnToUtf8()
{
    Send();
    auto utf8 = makeSpool_();
    utf8->Write(kUtf8ByteOrderMark);
    ReadBackInto([&utf8](std::string_view part) {
        utf8->Write(AsText(part));
        return true;
    });
    spool_ = std::move(utf8);
    spoolIsCp932_ = false;
}

}  // namespace ruvo
