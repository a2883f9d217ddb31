// ruvo-count: counts source, comment and blank lines of files and folders
// without a window, and prints or saves the same reports as the program.

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_options.h"
#include "cli/terminal_table.h"
#include "cli/terminal_text.h"
#include "engine/file_family.h"
#include "engine/folder_scan.h"
#include "engine/parallel_count.h"
#include "platform/path_parts.h"
#include "results/report_writer.h"

namespace ruvo {
namespace {

constexpr int kExitAllCounted = 0;
constexpr int kExitSomeNotCounted = 1;
constexpr int kExitUsage = 2;

void Complain(const std::string& path, std::string_view what)
{
    std::cerr << "ruvo-count: " << TerminalSafe(path) << ": " << what << "\n";
}

// A failure on one line: the file, what could not be done, and why.
void ComplainOf(std::string_view what, const FileError& error)
{
    Complain(error.path, what.empty() ? error.reason : std::string(what) + ": " + error.reason);
}

// A one-line status on a terminal; silent when stderr is a file or pipe.
class Progress {
public:
    Progress() : shown_(::isatty(STDERR_FILENO) != 0) {}
    void Show(const std::string& text)
    {
        if (shown_) std::cerr << "\r\033[K" << text << std::flush;
    }
    void Clear() { Show(""); }

private:
    bool shown_;
};

// Files named directly are counted whatever their extension, as a
// selection from the file dialog is; folders are searched for countable files.
bool CollectFiles(const std::vector<std::string>& arguments, std::vector<std::string>& files, Progress& progress)
{
    bool allListed = true;
    FolderScanCallbacks callbacks;
    callbacks.addFile = [&](const std::string& path) {
        files.push_back(path);
        if (files.size() % 256 == 0) progress.Show("検索中 " + std::to_string(files.size()) + " ファイル");
        return true;
    };
    // Its files go uncounted, so the run cannot claim to be complete.
    callbacks.skippedFolder = [&](const FileError& error) {
        progress.Clear();
        ComplainOf("読めないフォルダーを飛ばしました", error);
        allListed = false;
    };
    // The file it names goes uncounted just the same.
    callbacks.brokenLink = [&](const FileError& error) {
        progress.Clear();
        ComplainOf("たどれないシンボリックリンクを飛ばしました", error);
        allListed = false;
    };
    for (const std::string& argument : arguments) {
        struct stat info;
        if (::stat(argument.c_str(), &info) != 0) {
            ComplainOf("", FileErrorFromErrno(argument));
            allListed = false;
        } else if (S_ISDIR(info.st_mode)) {
            ScanFolder(argument, callbacks);
        } else {
            files.push_back(argument);
        }
    }
    progress.Clear();
    return allListed;
}

// Counts in parallel, then reports in the order of `files`, so nothing
// printed depends on the number of threads.
bool CountAndCollect(const std::vector<std::string>& files, const CliOptions& options, std::vector<ResultRow>& rows,
                     RunTotals& totals, Progress& progress)
{
    const std::string total = std::to_string(files.size());
    const unsigned jobs = options.jobs != 0 ? options.jobs : OnlineCores();
    const std::vector<CountedFile> counted = CountFiles(files, jobs, [&](std::size_t done) {
        progress.Show("計算中 " + std::to_string(done) + "/" + total);
    });
    progress.Clear();
    bool allCounted = true;
    FileCounts counts;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const std::string& path = files[k];
        const CountedFile& file = counted[k];
        switch (file.outcome) {
        case CountOutcome::Counted: {
            counts.currentPath = path;
            counts.sourceLines = file.sourceLines;
            counts.commentLines = file.commentLines;
            counts.blankLines = file.blankLines;
            counts.totalLines = file.totalLines;
            FillResultRow(counts, options.byName ? FileNameWithExtension(path) : path, rows.emplace_back());
            totals.Add(file);
            break;
        }
        case CountOutcome::Rejected:
            Complain(path, kNotCountedMessage);
            allCounted = false;
            break;
        case CountOutcome::Unreadable:
            ComplainOf("ファイルを読み込めませんでした", file.error);
            allCounted = false;
            break;
        }
    }
    return allCounted;
}

// The run's whole output; standard output is closed right after, so that a
// full disk or a failing close is told and not only hinted at by the status.
bool WriteStdout(std::string_view bytes)
{
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
    const int writeErrno = errno;
    const bool closed = std::fclose(stdout) == 0;
    if (written && closed) return true;
    const int reason = written ? errno : writeErrno;
    ComplainOf("書き込めませんでした", FileErrorFor("標準出力", reason != 0 ? reason : EIO));
    return false;
}

bool Report(const CliOptions& options, const std::vector<ResultRow>& rows, const RunTotals& totals)
{
    if (!options.outputPath.empty() || options.streamFormat) {
        ReportTexts texts;
        for (const ResultRow& row : rows) AppendReportRow(texts, row);
        if (options.streamFormat) return WriteStdout(EncodeReport(texts, *options.streamFormat));
        FileError error;
        if (!WriteReport(texts, options.outputPath, *ReportKindForPath(options.outputPath), error)) {
            ComplainOf("レポートを保存できませんでした", error);
            return false;
        }
        return true;
    }
    return WriteStdout(FormatTerminalTable(rows, totals));
}

int Main(int argc, const char* const argv[])
{
    std::string problem;
    const auto options = ParseCliOptions(argc, argv, problem);
    if (!options) {
        std::cerr << "ruvo-count: " << TerminalSafe(problem) << "\n\n" << CliUsage();
        return kExitUsage;
    }
    if (options->action != CliOptions::Action::Count) {
        const std::string text =
            options->action == CliOptions::Action::Help ? CliUsage() : "ruvo-count " RUVO_VERSION "\n";
        return WriteStdout(text) ? kExitAllCounted : kExitSomeNotCounted;
    }
    Progress progress;
    std::vector<std::string> files;
    bool complete = CollectFiles(options->paths, files, progress);
    std::vector<ResultRow> rows;
    RunTotals totals;
    complete = CountAndCollect(files, *options, rows, totals, progress) && complete;
    complete = Report(*options, rows, totals) && complete;
    return complete ? kExitAllCounted : kExitSomeNotCounted;
}

}  // namespace
}  // namespace ruvo

int main(int argc, char* argv[]) { return ruvo::Main(argc, argv); }
