/*
 * Holds the tool's wording in Japanese and English and the functions that choose and complete it.
 * TextsOfEnvironment picks one of the two tables by the locale variables, and the functions below
 * take the chosen table as a const reference. Fill puts values into the %1 and %2 of a text, and
 * FileCount and UsageText build on it. ReasonOf words a file failure, and ReasonTextsOf binds it
 * to one table for use as a callback. The tables last until the program ends, so references to
 * them can be kept.
 */
#include "cli/cli_texts.h"

#include <cstdlib>
#include <cstring>

#include "engine/file_family.h"
#include "results/diff_reports.h"

namespace ruvo {

// Designated initializers have to follow the order in which CliTexts declares its fields. A field
// left out still compiles and takes its default value, so a new text must be added both here and
// in kEnglishTexts. The placeholders have to agree between the tables too, because callers pass
// the same values whichever one is in use; their place in the sentence is free. notCounted and the
// statuses come from the shared constants kNotCountedMessage and kReportStatuses, so a change
// there shows up here. oneFile and files are alike, as Japanese needs no plural.
const CliTexts kJapaneseTexts = {
    .japanese = true,
    .usage =
        "使い方: ruvo-count [オプション] パス...\n"
        "        ruvo-count [オプション] --files-from 一覧\n"
        "        ruvo-count --diff [オプション] 旧 新\n"
        "        ruvo-count --explain [--rules 規則] ファイル\n"
        "ファイルとフォルダー (下のフォルダーも含む) のソース行、コメント行、空白行、\n"
        "全体行とコメントの割合を数えます。対象:%1\n"
        "(--rules standard では%2 と、--languages が示す言語も)\n"
        "\n"
        "出力:\n"
        "  -o, --output ファイル   拡張子 (.csv .xls .txt .json .tsv) の形式で保存する\n"
        "  --format 形式           csv、xls、txt、json または tsv を標準出力に書く\n"
        "  --plain                 csv をプログラム向けの形にする (英語の見出し、数だけ、\n"
        "                          UTF-8、LF、最後に total の行)。tsv はいつもこの形\n"
        "  --encoding 文字コード   csv、xls、txt を cp932 (既定) か utf-8 で書く\n"
        "  --lf                    utf-8 の行末を CR LF ではなく LF にする\n"
        "  --name                  パスではなくファイル名で表示する\n"
        "  --summary               表に拡張子ごとの合計を加える\n"
        "  --totals                ファイルの行なしで、言語 (compatible では拡張子)\n"
        "                          ごとの合計と総合計だけを書く\n"
        "  --sort キー             name、source、comment、blank、total、ratio で並べる\n"
        "計数:\n"
        "  --rules 規則            standard (言語ごと、既定) か compatible (互換) で数える\n"
        "  --explain ファイル      ファイルの各行を行番号と数え方 (S ソース、C コメント、\n"
        "                          SC 両方、B 空白、N どれでもない) を付けて表示する\n"
        "検索:\n"
        "  --exclude パターン      名前か指定フォルダーからのパスが合うものを除く\n"
        "  --exclude-dir 名前      その名前のフォルダーを除く\n"
        "  --no-vcs                .git .svn .hg CVS フォルダーを除く\n"
        "  --include-vcs           .git .svn .hg CVS フォルダーも検索する (既定は除く)\n"
        "  --git                   git が管理する (または管理できる) ファイルだけ数える\n"
        "  --type 言語,...         その言語のファイルだけ数える (--languages の名前)\n"
        "  --exclude-type 言語,...\n"
        "                          その言語のファイルを除く\n"
        "  --count-as 拡張子=言語  その拡張子 (かファイル名) をその言語として数える\n"
        "                          (標準の規則、繰り返し可)\n"
        "  --files-from ファイル   パスの一覧を読む (- は標準入力、1 行に 1 つ)\n"
        "  -0, --null              --files-from の一覧は NUL 区切り\n"
        "比較:\n"
        "  --diff 旧 新            2 つの版 (フォルダーかファイル) の追加、変更、削除行を数える\n"
        "  --diff 版 [版]          git のリビジョンどうし (1 つなら作業ツリーと) 比べる\n"
        "                          (版はタグ、ブランチ、コミット、版:)\n"
        "  -C フォルダー           そのフォルダーを含むリポジトリーのリビジョンを読む\n"
        "  --git-dir フォルダー    その git フォルダーのリポジトリーのリビジョンを読む\n"
        "その他:\n"
        "  -j, --jobs 数           検索と計算に使うスレッドの数 (既定: CPU コアの数、\n"
        "                          上限: その 4 倍)\n"
        "  --languages             標準の規則が数える言語を表示する\n"
        "  -h, --help              この説明を表示する\n"
        "  -V, --version           版数を表示する\n"
        "\n"
        "終了コード: 0 すべて計算済み、1 計算できないファイルか読めないフォルダーあり、\n"
        "            2 使い方の誤り\n",
    .seeHelp = "`ruvo-count --help` で使い方を表示します",
    .missingValue = "%1 の後に値がありません",
    .unknownOption = "不明なオプションです: %1",
    .ambiguousOption = "オプションがあいまいです: %1 (%2)",
    .takesNoValue = "%1 には値を付けられません",
    .badJobs = "-j には 1 以上の数を指定してください: %1",
    .badFormat = "不明な形式です: %1 (csv、xls、txt、json、tsv のどれか)",
    .badEncoding = "不明な文字コードです: %1 (cp932 か utf-8)",
    .badSortKey = "不明な並べ方です: %1 (name、source、comment、blank、total、ratio のどれか)",
    .badRules = "不明な計数規則です: %1 (standard か compatible)",
    .badLanguage = "不明な言語です: %1 (ruvo-count --languages が一覧を示します)",
    .folderNameIsPath = "--exclude-dir にはフォルダーの名前を指定してください: %1 (指定フォルダーからのパスは --exclude %2 で除けます)",
    .badOutputName = "その形式ではファイルを保存できません！ (%1)",
    .outputAndFormat = "-o と --format は同時に指定できません",
    .noPaths = "パスが指定されていません",
    .encodingWithoutReport = "--encoding と --lf は csv、xls、txt のレポートにだけ使えます",
    .lfWithoutUtf8 = "--lf は --encoding utf-8 と一緒に使います",
    .summaryWithReport = "--summary は表と json にだけ使えます",
    .plainWithoutCsv = "--plain は csv にだけ使えます (tsv はいつも --plain の形です)",
    .totalsWithReport = "--totals は表、json、csv、tsv にだけ使えます",
    .encodingWithPlain = "--encoding と --lf は --plain の csv と tsv には使えません (いつも UTF-8、行末 LF)",
    .nulWithoutList = "-0 は --files-from と一緒に使います",
    .notWithDiff = "%1 は --diff と一緒に使えません",
    .diffNeedsTwo = "--diff には旧と新の 2 つ (または作業ツリーと比べるリビジョン 1 つ) を指定してください",
    .notWithExplain = "%1 は --explain と一緒に使えません",
    .explainNeedsOne = "--explain にはファイルを 1 つ指定してください",
    .diffKindsDiffer = "%1 と %2 は両方ともフォルダーか、両方ともファイルにしてください",
    .skippedFolder = "読めないフォルダーを飛ばしました",
    .brokenLink = "たどれないシンボリックリンクを飛ばしました",
    .notCounted = kNotCountedMessage,
    .cannotRead = "ファイルを読み込めませんでした",
    .cannotWrite = "書き込めませんでした",
    .cannotSave = "レポートを保存できませんでした",
    .cannotReadList = "パスの一覧を読み込めませんでした",
    .nulInLineList = "一覧に NUL があります (NUL 区切りの一覧は -0 を付けて読みます)",
    .notInGitWorkTree = "git の作業ツリーの中にありません",
    .gitRepositoryNotOwned = "git のリポジトリー %1 の持ち主はほかのユーザーです (safe.directory に載っていません)",
    .cannotReadGitRepository = "git のリポジトリーを読めませんでした: %1",
    .standardOutput = "標準出力",
    .standardInput = "標準入力",
    .searching = "検索中 %1 ファイル",
    .counting = "計算中 %1/%2",
    .comparing = "比較中 %1/%2",
    .headings = {"ソース行", "コメント行", "空白行", "全体行", "コメントの割合", "ファイル名"},
    .languageHeading = "言語",
    .extensionHeading = "拡張子",
    .lineUnit = "行",
    .oneFile = "%1 ファイル",
    .files = "%1 ファイル",
    .allFiles = "合計 (%1)",
    .extensionFiles = "%1 (%2)",
    .noExtension = "(拡張子なし)",
    .noLanguage = "(言語なし)",
    .diffHeadings = {"追加ソース", "追加コメント", "変更ソース", "変更コメント", "削除ソース", "削除コメント", "状態",
                     "ファイル名"},
    .statuses = {kReportStatuses[0], kReportStatuses[1], kReportStatuses[2], kReportStatuses[3], kReportStatuses[4],
                 kReportStatuses[5]},
    .wholeFile = "%1(全体)",
    .languageHeadings = {"言語", "コメント", "拡張子とファイル名"},
    .noComments = "(なし)",
    .proseLanguage = "(文章の行はすべてソース)",
    .column7 = "7 桁目の * /",
    .column1 = "1 桁目の C * !",
    .repositoryWithoutDiff = "-C と --git-dir は --diff と一緒に使います",
    .unknownRevision = "git のリビジョンではありません: %1",
    .folderOrRevision = "%1 はフォルダー (またはファイル) とリビジョンの両方を指します。リビジョンなら %1: と、パスなら ./%1 と書いてください",
    .bareRepository = "ベアリポジトリーには作業ツリーがありません。リビジョンを 2 つ指定してください",
    .workTree = "作業ツリー",
    .submoduleLeftOut = "サブモジュールのファイルは数えませんでした",
    .linkOutOfRevision = "リビジョンの外を指すシンボリックリンクはたどりません",
    .badCountAs = "--count-as には 拡張子=言語 か ファイル名=言語 を指定してください: %1",
    .countAsNotCompatible = "--count-as は標準の規則だけで使えます (互換の規則は 7 つの拡張子だけを数えます)",
};

// The array fields go by position, so an entry must stand at the same index as in kJapaneseTexts.
// The statuses run added, deleted, changed, while diffHeadings runs added, changed, deleted, so
// one order cannot be used for the other. In the usage text %1 and %2 stand at the end of their
// lines, where lists of varying length do not disturb the layout. countAsNotCompatible spells out
// the number seven; unlike the lists in the usage text it does not follow kCountedExtensions and
// has to be edited by hand.
const CliTexts kEnglishTexts = {
    .japanese = false,
    .usage =
        "Usage: ruvo-count [OPTION]... PATH...\n"
        "       ruvo-count [OPTION]... --files-from LIST\n"
        "       ruvo-count --diff [OPTION]... OLD NEW\n"
        "       ruvo-count --explain [--rules RULES] FILE\n"
        "Counts the source, comment, blank and total lines and the comment share of\n"
        "files, and of folders with everything below them.\n"
        "Counted:%1\n"
        "(with --rules standard also%2,\n"
        "and the languages --languages lists)\n"
        "\n"
        "Output:\n"
        "  -o, --output FILE     save the report its extension picks: .csv .xls .txt\n"
        "                        .json .tsv\n"
        "  --format KIND         write the report (csv, xls, txt, json or tsv) to stdout\n"
        "  --plain               make csv the machine-stable one (English header, plain\n"
        "                        integers, UTF-8, LF, a last total row); tsv always is\n"
        "  --encoding ENC        write csv, xls and txt in cp932 (default) or utf-8\n"
        "  --lf                  with utf-8, end lines with LF, not CR LF\n"
        "  --name                show file names instead of paths\n"
        "  --summary             add totals by extension to the table\n"
        "  --totals              only the totals by language (by extension with\n"
        "                        compatible rules) and the grand total, no file\n"
        "  --sort KEY            order by name, source, comment, blank, total or ratio\n"
        "Counting:\n"
        "  --rules RULES         count by standard (each language's own, the default)\n"
        "                        or compatible (the original tool's) rules\n"
        "  --explain FILE        print the lines of FILE, each with its number and what\n"
        "                        it counted as: S source, C comment, SC both, B blank,\n"
        "                        N none\n"
        "Search:\n"
        "  --exclude GLOB        leave out what matches by name or by path below the\n"
        "                        folder given\n"
        "  --exclude-dir NAME    leave out folders of that name\n"
        "  --no-vcs              leave out .git, .svn, .hg and CVS folders\n"
        "  --include-vcs         search .git, .svn, .hg and CVS folders too (left out\n"
        "                        by default)\n"
        "  --git                 count only what git tracks or would track\n"
        "  --type LANG,...       count only files of these languages (as --languages\n"
        "                        names them)\n"
        "  --exclude-type LANG,...\n"
        "                        leave out files of these languages\n"
        "  --count-as EXT=LANG   count files of that extension (or whole file name) as\n"
        "                        LANG, by the standard rules; may be repeated\n"
        "  --files-from FILE     read paths from FILE (- for standard input), one a line\n"
        "  -0, --null            the paths in --files-from end with NUL, not LF\n"
        "Compare:\n"
        "  --diff OLD NEW        count the lines added, changed and deleted between two\n"
        "                        versions (folders or files)\n"
        "  --diff REV [REV]      compare git revisions (tags, branches, commits, REV:),\n"
        "                        or one with the work tree\n"
        "  -C FOLDER             read revisions from the repository around FOLDER\n"
        "  --git-dir FOLDER      read revisions from the repository in FOLDER\n"
        "Other:\n"
        "  -j, --jobs N          search and count on N threads (default: one per core,\n"
        "                        at most four per core)\n"
        "  --languages           list the languages the standard rules count\n"
        "  -h, --help            show this help\n"
        "  -V, --version         show the version\n"
        "\n"
        "Exit status: 0 all counted, 1 some file or folder not counted or the output\n"
        "not written, 2 usage error.\n",
    .seeHelp = "Run 'ruvo-count --help' for usage.",
    .missingValue = "option %1 needs a value",
    .unknownOption = "unknown option: %1",
    .ambiguousOption = "ambiguous option: %1 (%2)",
    .takesNoValue = "option %1 takes no value",
    .badJobs = "-j needs a number of 1 or more: %1",
    .badFormat = "unknown format: %1 (csv, xls, txt, json or tsv)",
    .badEncoding = "unknown encoding: %1 (cp932 or utf-8)",
    .badSortKey = "unknown sort key: %1 (name, source, comment, blank, total or ratio)",
    .badRules = "unknown rules: %1 (standard or compatible)",
    .badLanguage = "unknown language: %1 (ruvo-count --languages lists them)",
    .folderNameIsPath = "--exclude-dir takes a folder name, not a path: %1 (--exclude %2 leaves out a path below the folder given)",
    .badOutputName = "cannot save a report of that kind: %1 (.csv, .xls, .txt, .json or .tsv)",
    .outputAndFormat = "-o and --format cannot be given together",
    .noPaths = "no path given",
    .encodingWithoutReport = "--encoding and --lf apply to csv, xls and txt reports only",
    .lfWithoutUtf8 = "--lf goes with --encoding utf-8",
    .summaryWithReport = "--summary applies to the table and json only",
    .plainWithoutCsv = "--plain applies to csv only (tsv is always plain)",
    .totalsWithReport = "--totals applies to the table, json, csv and tsv only",
    .encodingWithPlain = "--encoding and --lf do not apply to the plain csv and tsv (always UTF-8 with LF)",
    .nulWithoutList = "-0 goes with --files-from",
    .notWithDiff = "%1 cannot be used with --diff",
    .diffNeedsTwo = "--diff needs OLD and NEW, or one revision to compare with the work tree",
    .notWithExplain = "%1 cannot be used with --explain",
    .explainNeedsOne = "--explain needs one FILE",
    .diffKindsDiffer = "%1 and %2 must both be folders or both be files",
    .skippedFolder = "cannot read the folder, skipped",
    .brokenLink = "cannot follow the symbolic link, skipped",
    .notCounted = "not counted: not a kind of file that is counted",
    .cannotRead = "cannot read the file",
    .cannotWrite = "cannot write",
    .cannotSave = "cannot save the report",
    .cannotReadList = "cannot read the list of paths",
    .nulInLineList = "it holds a NUL (give -0 to read a NUL-separated list)",
    .notInGitWorkTree = "not in a git work tree",
    .gitRepositoryNotOwned = "the git repository %1 belongs to another user (safe.directory does not name it)",
    .cannotReadGitRepository = "cannot read the git repository: %1",
    .standardOutput = "standard output",
    .standardInput = "standard input",
    .searching = "searching: %1 files",
    .counting = "counting: %1/%2",
    .comparing = "comparing: %1/%2",
    .headings = {"Source", "Comment", "Blank", "Total", "Comment %", "File"},
    .languageHeading = "Language",
    .extensionHeading = "Extension",
    .lineUnit = "",
    .oneFile = "%1 file",
    .files = "%1 files",
    .allFiles = "total (%1)",
    .extensionFiles = "%1 (%2)",
    .noExtension = "(no extension)",
    .noLanguage = "(no language)",
    .diffHeadings = {"Added src", "Added cmt", "Changed src", "Changed cmt", "Deleted src", "Deleted cmt", "Status",
                     "File"},
    .statuses = {"added", "deleted", "changed", "unchanged", "not counted", "unreadable"},
    .wholeFile = "%1 (whole file)",
    .languageHeadings = {"Language", "Comments", "Extensions and file names"},
    .noComments = "(none)",
    .proseLanguage = "(every line of prose is source)",
    .column7 = "* / in column 7",
    .column1 = "C * ! in column 1",
    .repositoryWithoutDiff = "-C and --git-dir go with --diff",
    .unknownRevision = "not a git revision: %1",
    .folderOrRevision = "%1 names both a folder (or file) and a revision: write %1: for the revision or ./%1 for the path",
    .bareRepository = "a bare repository has no work tree: give two revisions",
    .workTree = "work tree",
    .submoduleLeftOut = "submodule not counted",
    .linkOutOfRevision = "symbolic link leads out of the revision: not followed",
    .badCountAs = "--count-as needs EXT=LANGUAGE or NAME=LANGUAGE: %1",
    .countAsNotCompatible = "--count-as goes with the standard rules only (the compatible rules count their seven extensions)",
};

// Null stands for a variable that is not set. The first value that is neither null nor empty
// decides alone, even when it names a language without a table: LC_ALL=C with LANG=ja_JP.UTF-8
// gives English, while an empty LC_ALL passes the decision on. Taking the values as parameters
// keeps the choice independent of the real environment.
const CliTexts& TextsForLocale(const char* lcAll, const char* lcMessages, const char* lang)
{
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value != nullptr && *value != '\0') {
            // Only the first two bytes are compared, and case matters, so `ja` and `ja_JP.UTF-8`
            // both choose Japanese. The character set after the dot is not looked at. strncmp
            // stops at the end of a shorter value, so a single letter does no harm.
            return std::strncmp(value, "ja", 2) == 0 ? kJapaneseTexts : kEnglishTexts;
        }
    }
    // Reached when all three are unset or empty.
    return kEnglishTexts;
}

// Passes the variables in the order POSIX gives them for messages: LC_ALL over LC_MESSAGES over
// LANG. The three parameters have the same type, so a swap would compile and quietly change which
// one wins. The result refers to a table and not to the environment, so a later change of the
// variables does not touch a reference already taken.
const CliTexts& TextsOfEnvironment()
{
    return TextsForLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

// Replaces each %1 by `first` and each %2 by `second`, as often as they occur; folderOrRevision
// uses %1 three times. `counting: %1/%2` with 3 and 10 gives `counting: 3/10`. The values go
// straight to the output and are not scanned again, so a file name that contains `%2` comes out
// unchanged. A value whose placeholder is not in the text is simply not used.
std::string Fill(std::string_view text, std::string_view first, std::string_view second)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '%' counts only right before 1 or 2; elsewhere, as at the end of `Comment %`, it is
        // copied like other characters. The length test has to come before text[i + 1] is read.
        // There is no escape, so a text cannot show a literal %1, and `%10` would become the first
        // value followed by 0.
        if (text[i] == '%' && i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2')) {
            // This ++i steps onto the digit, and the loop's own ++i steps past it.
            out += text[++i] == '1' ? first : second;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Only 1 takes oneFile, so in English 0 gives `0 files` and 1 gives `1 file`. The number is plain
// digits without separators.
std::string FileCount(long long files, const CliTexts& texts)
{
    return Fill(files == 1 ? texts.oneFile : texts.files, std::to_string(files));
}

// Builds the extension lists of the help from kCountedExtensions, so the help follows that table
// when an extension is added or moves between the rule sets. %1 receives the extensions marked
// compatible and %2 the others, which the text presents as counted by the standard rules only.
std::string UsageText(const CliTexts& texts)
{
    std::string compatible;
    std::string standardOnly;
    // An extension goes into exactly one list. A space is put before each one, the first included,
    // which is why the texts have none in front of %1 and %2; adding one there would double it.
    // The inner += returns the chosen string, so the space and the extension land in the same
    // list, in table order.
    for (const CountedExtension& counted : kCountedExtensions) {
        ((counted.compatible ? compatible : standardOnly) += ' ') += counted.extension;
    }
    return Fill(texts.usage, compatible, standardOnly);
}

std::string ReasonOf(const FileError& error, const CliTexts& texts)
{
    // Comes before the language branch because both tables carry this text themselves;
    // JapaneseReason is not asked about it. The remaining failures are worded by JapaneseReason in
    // Japanese and by the switch below in English.
    if (error.failure == FileFailure::NulInLineList) return std::string(texts.nulInLineList);
    if (texts.japanese) return JapaneseReason(error);
    // Without a default branch, a compiler that warns about unhandled enumerators points here when
    // FileFailure grows. The cases that return a sentence ignore errorNumber. System leaves the
    // switch, and strerror words its errorNumber: ENOENT gives `No such file or directory`. The
    // return copies that text into a string, which matters because a later strerror call may
    // overwrite the buffer.
    switch (error.failure) {
    case FileFailure::NotRegularFile: return "not a regular file";
    case FileFailure::LinkOnTheWay: return "a folder was replaced by a symbolic link during the search";
    case FileFailure::ChangedSinceRead: return "the file changed after it was read";
    case FileFailure::Binary: return "a binary file";
    case FileFailure::NulInLineList:  // worded above, in either language
    case FileFailure::System: break;
    }
    // The program never sets a locale, so strerror speaks English.
    return std::strerror(error.errorNumber);
}

// Bundles the two wordings a ReasonTexts holds: the fixed text for a file that is not of a counted
// kind, and a function that words a FileError when one turns up.
ReasonTexts ReasonTextsOf(const CliTexts& texts)
{
    // The first text is copied, but the lambda keeps a reference to `texts`, so the table must
    // outlive the returned object. kJapaneseTexts and kEnglishTexts do; a CliTexts built as a
    // local or temporary would leave the callback with a dangling reference.
    return {std::string(texts.notCounted), [&texts](const FileError& error) { return ReasonOf(error, texts); }};
}

}  // namespace ruvo
