/*
 * Writes a run as csv or tsv for other programs to read. The constructor puts the header in
 * pending_, Shape makes a counted file's row, Add gathers the rows, and Finish ends with the
 * total, preceded by a row per language or extension when totalsOnly_ is set. The rows go through
 * AppendRow, whose order of fields has to match the three headers.
 */
#include "results/plain_report.h"

#include <charconv>

#include "results/report_texts.h"

namespace ruvo {

namespace {

// The commas mark the column breaks; the constructor replaces them with the chosen separator.
constexpr std::string_view kFileHeader = "file,language,source,comment,blank,total,ratio";
constexpr std::string_view kLanguageHeader = "language,files,source,comment,blank,total,ratio";
constexpr std::string_view kExtensionHeader = "extension,files,source,comment,blank,total,ratio";

void AppendNumber(std::string& out, long long value)
{
    // The longest long long takes 20 characters with its sign, so 24 always suffice. to_chars adds
    // no terminator and ignores the locale; its end pointer bounds the append.
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

PlainReportWriter::PlainReportWriter(OutputSink& sink, PlainSeparator separator,
                                     std::optional<TotalsKind> totalsOnly, std::optional<SortKey> sort)
    : sink_(sink), separator_(separator == PlainSeparator::Comma ? ',' : '\t'), totalsOnly_(totalsOnly), sort_(sort)
{
    const std::string_view header = !totalsOnly_                             ? kFileHeader
                                    : *totalsOnly_ == TotalsKind::Language ? kLanguageHeader
                                                                           : kExtensionHeader;
    for (const char c : header) pending_ += c == ',' ? separator_ : c;
    pending_ += '\n';
}

void PlainReportWriter::AppendField(std::string& out, std::string_view text) const
{
    if (separator_ == '\t') {
        for (const char c : text) {
            switch (c) {
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            // The backslash is doubled so that a name holding a backslash and a "t" reads
            // differently from one holding a tab.
            case '\\': out += "\\\\"; break;
            default: out += c;
            }
        }
        return;
    }
    // A field is quoted only when it needs to be: a,"b" becomes "a,""b""", while a plain name goes
    // out as it is.
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// The name, the language or the number of files, then the counts.
void PlainReportWriter::AppendRow(std::string& out, std::string_view name, std::string_view second,
                                  const LineTotals& counts) const
{
    AppendField(out, name);
    out += separator_;
    AppendField(out, second);
    for (const long long value : {counts.sourceLines, counts.commentLines, counts.blankLines, counts.totalLines,
                                  static_cast<long long>(counts.Ratio())}) {
        out += separator_;
        AppendNumber(out, value);
    }
    out += '\n';
}

void PlainReportWriter::Shape(const FileView& file, std::string& piece) const
{
    // The piece stays empty, so Add appends nothing and the file has no row. The total leaves it
    // out too, as RunTotals skips it.
    if (file.counted.outcome != CountOutcome::Counted) return;
    LineTotals counts;
    counts.Add(file.counted);
    AppendRow(piece, ReportNameText(file.name), file.counted.language, counts);
}

void PlainReportWriter::Add(const CountedFile&, std::string_view piece)
{
    pending_ += piece;
    if (pending_.size() >= (1u << 16)) Send();
}

void PlainReportWriter::Finish(const RunTotals& totals)
{
    const auto files = [](const LineTotals& counts) { return std::to_string(counts.files); };
    if (totalsOnly_) {
        for (const KindTotals& kind : totals.ByKind(*totalsOnly_, sort_)) {
            AppendRow(pending_, ReportNameText(kind.name), files(kind.totals), kind.totals);
        }
    }
    // Under the file header the second column is the language, which a total has none of, so it
    // stays empty; under the other headers it holds the number of files.
    AppendRow(pending_, "total", totalsOnly_ ? files(totals.All()) : "", totals.All());
    Send();
}

void PlainReportWriter::Send()
{
    sink_.Write(pending_);
    pending_.clear();
}

}  // namespace ruvo
