#include "cli/terminal_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

#include "cli/terminal_text.h"

namespace ruvo {

namespace {

char* Put(char* at, std::string_view text) { return std::copy(text.begin(), text.end(), at); }

}  // namespace

TerminalTableWriter::CountTexts::CountTexts(const LineTotals& counts)
{
    const long long values[kCounts] = {counts.sourceLines, counts.commentLines, counts.blankLines, counts.totalLines,
                                       counts.Ratio()};
    for (std::size_t k = 0; k < kCounts; ++k) {
        const char* end = std::to_chars(std::begin(digits_[k]), std::end(digits_[k]), values[k]).ptr;
        lengths_[k] = static_cast<unsigned char>(end - digits_[k]);
    }
}

void TerminalTableWriter::HeldLines::Add(const CountTexts& numbers, std::string_view name)
{
    names_ += name;
    lines_.push_back({numbers, names_.size()});
}

template <typename Take>
void TerminalTableWriter::HeldLines::ForEach(Take take) const
{
    std::size_t start = 0;
    for (const Line& line : lines_) {
        take(line.numbers, std::string_view(names_).substr(start, line.nameEnd - start));
        start = line.nameEnd;
    }
}

void TerminalTableWriter::HeldLines::Release()
{
    lines_ = {};
    names_ = {};
}

TerminalTableWriter::TerminalTableWriter(OutputSink& sink, const CliTexts& texts, bool summary,
                                         std::optional<SortKey> sort, std::optional<TotalsKind> totalsOnly)
    : sink_(sink), texts_(texts), summary_(summary), sort_(sort), totalsOnly_(totalsOnly),
      unitWidth_(DisplayWidth(texts.lineUnit))
{
    std::copy(std::begin(texts.headings), std::end(texts.headings), headings_);
    // Without files the names' column names what the lines are of.
    if (totalsOnly_ && !summary_) {
        headings_[kCounts] = *totalsOnly_ == TotalsKind::Language ? texts.languageHeading : texts.extensionHeading;
    }
    columns_.Fit(headings_);
}

std::string TerminalTableWriter::TotalsName(const LineTotals& totals) const
{
    return TerminalSafe(Fill(texts_.allFiles, FileCount(totals.files, texts_)));
}

// Counts have the line unit after them, the ratio a per cent sign.
std::string_view TerminalTableWriter::SuffixOf(std::size_t count) const
{
    return count + 1 < kCounts ? texts_.lineUnit : "%";
}

std::size_t TerminalTableWriter::WidthOf(std::size_t count, const CountTexts& numbers) const
{
    return numbers[count].size() + (count + 1 < kCounts ? unitWidth_ : 1);
}

void TerminalTableWriter::Fit(const CountTexts& numbers, std::string_view name)
{
    std::array<std::size_t, kCounts + 1> widths;
    for (std::size_t k = 0; k < kCounts; ++k) widths[k] = WidthOf(k, numbers);
    widths[kCounts] = DisplayWidth(name);
    columns_.FitWidths(widths);
}

// The line is many short pieces: it is measured first and then written in place.
void TerminalTableWriter::AppendLine(const CountTexts& numbers, std::string_view name)
{
    std::array<std::size_t, kCounts> padding;
    std::size_t length = name.size() + 1;
    for (std::size_t k = 0; k < kCounts; ++k) {
        padding[k] = columns_.Padding(k, WidthOf(k, numbers));
        length += padding[k] + numbers[k].size() + SuffixOf(k).size() + 2;
    }
    // Spaces first: the padding and the gaps between the cells are left as they are.
    const std::size_t start = pending_.size();
    pending_.append(length, ' ');
    char* at = pending_.data() + start;
    for (std::size_t k = 0; k < kCounts; ++k) {
        at = Put(at + padding[k], numbers[k]);
        at = Put(at, SuffixOf(k)) + 2;
    }
    *Put(at, name) = '\n';
}

void TerminalTableWriter::Hold(HeldLines& lines, const LineTotals& counts, std::string_view name)
{
    const CountTexts numbers(counts);
    Fit(numbers, name);
    lines.Add(numbers, name);
}

void TerminalTableWriter::AppendAll(const HeldLines& lines)
{
    lines.ForEach([this](const CountTexts& numbers, std::string_view name) { AppendLine(numbers, name); });
}

// A file's share is its name, escaped; the counts come to Add by themselves.
void TerminalTableWriter::Shape(const FileView& file, std::string& piece) const
{
    if (file.counted.outcome == CountOutcome::Counted) AppendTerminalSafe(piece, file.name);
}

void TerminalTableWriter::Add(const CountedFile& counted, std::string_view piece)
{
    if (counted.outcome != CountOutcome::Counted) return;
    LineTotals counts;
    counts.Add(counted);
    soFar_.Add(counted);
    if (!streaming_) {
        Hold(ahead_, counts, piece);
        if (ahead_.Size() == kTableLookAhead) StartStreaming();
        return;
    }
    const CountTexts numbers(counts);
    Fit(numbers, piece);
    AppendLine(numbers, piece);
    if (pending_.size() >= (1u << 16)) Send();
}

// The headings and the files held back, once the columns are fitted to them.
void TerminalTableWriter::LayOutAhead()
{
    columns_.AppendLine(pending_, headings_);
    AppendAll(ahead_);
    ahead_.Release();
}

void TerminalTableWriter::StartStreaming()
{
    // Room for totals ten times those so far, so that the totals at the end
    // are likely to fit too.
    LineTotals roomy = soFar_;
    for (long long* count : {&roomy.sourceLines, &roomy.commentLines, &roomy.blankLines, &roomy.totalLines}) {
        *count *= 10;
    }
    Fit(CountTexts(roomy), TotalsName(roomy));
    LayOutAhead();
    streaming_ = true;
    Send();
}

void TerminalTableWriter::Send()
{
    sink_.Write(pending_);
    pending_.clear();
}

void TerminalTableWriter::Finish(const RunTotals& totals)
{
    // Each block below the files goes under a rule; a summary of no files
    // is no block.
    std::vector<HeldLines> blocks;
    if (summary_) {
        HeldLines block;
        // Each language, then its extensions below it, set in.
        for (const LanguageTotals& language : totals.ByLanguage(sort_)) {
            const std::string_view name = language.language.empty() ? texts_.noLanguage : language.language;
            Hold(block, language.totals, Fill(texts_.extensionFiles, name, FileCount(language.totals.files, texts_)));
            for (const ExtensionTotals& entry : language.extensions) {
                const std::string_view extension = entry.extension.empty() ? texts_.noExtension : entry.extension;
                const std::string label = Fill(texts_.extensionFiles, extension, FileCount(entry.totals.files, texts_));
                Hold(block, entry.totals, "  " + TerminalSafe(label));
            }
        }
        if (block.Size() != 0) blocks.push_back(std::move(block));
    } else if (totalsOnly_) {
        HeldLines block;
        for (const KindTotals& kind : totals.ByKind(*totalsOnly_, sort_)) {
            const std::string_view none = *totalsOnly_ == TotalsKind::Language ? texts_.noLanguage : texts_.noExtension;
            const std::string_view name = kind.name.empty() ? none : kind.name;
            const std::string label = Fill(texts_.extensionFiles, name, FileCount(kind.totals.files, texts_));
            Hold(block, kind.totals, TerminalSafe(label));
        }
        if (block.Size() != 0) blocks.push_back(std::move(block));
    }
    Hold(blocks.emplace_back(), totals.All(), TotalsName(totals.All()));
    if (!streaming_) LayOutAhead();
    for (const HeldLines& block : blocks) {
        columns_.AppendRule(pending_);
        AppendAll(block);
    }
    Send();
}

}  // namespace ruvo
