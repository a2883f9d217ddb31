#include "cli/cli_options.h"

#include <string_view>

#include "engine/file_family.h"

namespace ruvo {

std::string CliUsage()
{
    std::string usage =
        "使い方: ruvo-count [オプション] パス...\n"
        "ファイルとフォルダー (下のフォルダーも含む) のソース行、コメント行、空白行、\n"
        "全体行とコメントの割合を数えます。対象:";
    for (const CountedExtension& counted : kCountedExtensions) {
        usage += ' ';
        usage += counted.extension;
    }
    usage +=
        "\n"
        "\n"
        "  -o ファイル        拡張子 (.csv .xls .txt) の形式でレポートを保存する\n"
        "  --format 形式      csv、xls または txt のレポートを標準出力に書く\n"
        "  --name             パスではなくファイル名で表示する\n"
        "  -j, --jobs 数      同時に数えるファイルの数 (既定: CPU コアの数)\n"
        "  -h, --help         この説明を表示する\n"
        "  --version          版数を表示する\n"
        "\n"
        "終了コード: 0 すべて計算済み、1 計算できないファイルか読めないフォルダーあり、\n            2 使い方の誤り\n";
    return usage;
}

namespace {

constexpr std::string_view kJobsShort = "-j";

std::optional<ReportKind> FormatNamed(std::string_view name)
{
    if (name == "csv") return ReportKind::Comma;
    if (name == "xls") return ReportKind::Tab;
    if (name == "txt") return ReportKind::Text;
    return std::nullopt;
}

}  // namespace

std::optional<CliOptions> ParseCliOptions(int argc, const char* const argv[], std::string& problem)
{
    CliOptions options;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesValue = arg == "-o" || arg == "--format" || arg == kJobsShort || arg == "--jobs";
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            options.paths.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-h" || arg == "--help") {
            options.action = CliOptions::Action::Help;
        } else if (arg == "--version") {
            options.action = CliOptions::Action::Version;
        } else if (arg == "--name") {
            options.byName = true;
        } else if (takesValue && i + 1 >= argc) {
            problem = std::string(arg) + " の後に値がありません";
            return std::nullopt;
        } else if (arg == "-o") {
            options.outputPath = argv[++i];
            if (!ReportKindForPath(options.outputPath)) {
                problem = std::string(kSaveRefusedMessage) + " (" + options.outputPath + ")";
                return std::nullopt;
            }
        } else if (arg == "--jobs" || arg.starts_with(kJobsShort)) {
            // "-j4" as well as "-j 4", as make and its kin take it.
            const std::string value = arg != kJobsShort && arg.starts_with(kJobsShort)
                                          ? std::string(arg.substr(kJobsShort.size()))
                                          : argv[++i];
            const bool digits = !value.empty() && value.size() <= 4 &&
                                value.find_first_not_of("0123456789") == std::string::npos;
            options.jobs = digits ? static_cast<unsigned>(std::stoul(value)) : 0;
            if (options.jobs == 0) {
                problem = "-j には 1 以上の数を指定してください: " + value;
                return std::nullopt;
            }
        } else if (arg == "--format") {
            options.streamFormat = FormatNamed(argv[++i]);
            if (!options.streamFormat) {
                problem = std::string("不明な形式です: ") + argv[i] + " (csv、xls、txt のどれか)";
                return std::nullopt;
            }
        } else {
            problem = std::string("不明なオプションです: ") + std::string(arg);
            return std::nullopt;
        }
    }
    if (options.action != CliOptions::Action::Count) return options;
    if (!options.outputPath.empty() && options.streamFormat) {
        problem = "-o と --format は同時に指定できません";
        return std::nullopt;
    }
    if (options.paths.empty()) {
        problem = "パスが指定されていません";
        return std::nullopt;
    }
    return options;
}

}  // namespace ruvo
