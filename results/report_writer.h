#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file_error.h"
#include "results/report_texts.h"

namespace ruvo {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Appends `text`, part of a report of `kind`, with its line ends made CR LF
// (left LF without `crLf`). A line feed inside a quoted name of the comma or
// tab report is the name's own byte and stays as it is; the text report has
// no quotes, and every line feed there ends a line.
void AppendReportLines(std::string& out, std::string_view text, ReportKind kind, bool crLf = true);

// The bytes of a saved report: header and body with CR LF line ends, in
// CP932; or, when a name is not exactly expressible in CP932, the same
// text as UTF-8 after a byte order mark, so no name is lost. Either is
// valid in its encoding whatever the names' bytes.
std::string EncodeReport(const ReportTexts& texts, ReportKind kind);

// A report's header in both encodings; cp932 unset when CP932 cannot carry it.
struct ReportHeading {
    std::string utf8;
    std::optional<std::string> cp932;
};

// The header of a count's report of `kind`.
ReportHeading CountReportHeading(ReportKind kind);

// As above, under `heading` instead of the count's header.
std::string EncodeReport(const ReportTexts& texts, const ReportHeading& heading, ReportKind kind);

// Saves the report of `kind` to `path`. A failed save leaves an existing
// file as it was and describes the failure in `error`.
bool WriteReport(const ReportTexts& texts, const std::string& path, ReportKind kind, FileError& error);

}  // namespace ruvo
