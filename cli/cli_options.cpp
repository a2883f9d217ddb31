/*
 * Turns the command line into a CliOptions, or into a worded reason why it cannot. ParseCliOptions
 * walks the arguments once with getopt_long, converts the values through small tables and helpers,
 * and gives up at the first bad one. Rules about combinations wait until the loop is over, because
 * options may come in any order; there the first broken rule supplies the message. Parsing goes
 * through getopt's global variables (optind, optarg, optopt), so two parses must not run at the
 * same time.
 */
#include "cli/cli_options.h"

#include <getopt.h>

#include <array>
#include <string_view>

#include "engine/count_as.h"
#include "engine/file_family.h"
#include "platform/path_parts.h"
#include "results/report_texts.h"
#include "search/revision_pairs.h"
#include "search/search_filter.h"

namespace ruvo {

namespace {

// Values of the options that have no short form.
enum LongOnly : int {
    // Starting at 256 keeps these values clear of the characters getopt_long can return: the short
    // option letters, ':' and '?'.
    kFormat = 256,
    kEncoding,
    kLf,
    kName,
    kSummary,
    kSort,
    kExclude,
    kExcludeDir,
    kNoVcs,
    kGit,
    kFilesFrom,
    kDiff,
    kRules,
    kExplain,
    kLanguages,
    kType,
    kExcludeType,
    kTotals,
    kPlain,
    kIncludeVcs,
    kGitDir,
    kCountAs,
};

// With a null flag pointer getopt_long returns the last field, so `--jobs` and `-j` land in the
// same case. The size counts 27 options and the closing zero entry by which getopt_long finds the
// end. A new option needs the size raised, a case in ParseCliOptions and, if --explain takes it, a
// place in GoesWithExplain.
constexpr std::array<option, 28> kLongOptions = {{
    {"output", required_argument, nullptr, 'o'},
    {"format", required_argument, nullptr, kFormat},
    {"encoding", required_argument, nullptr, kEncoding},
    {"lf", no_argument, nullptr, kLf},
    {"name", no_argument, nullptr, kName},
    {"summary", no_argument, nullptr, kSummary},
    {"sort", required_argument, nullptr, kSort},
    {"exclude", required_argument, nullptr, kExclude},
    {"exclude-dir", required_argument, nullptr, kExcludeDir},
    {"no-vcs", no_argument, nullptr, kNoVcs},
    {"git", no_argument, nullptr, kGit},
    {"files-from", required_argument, nullptr, kFilesFrom},
    {"diff", no_argument, nullptr, kDiff},
    {"rules", required_argument, nullptr, kRules},
    {"explain", no_argument, nullptr, kExplain},
    {"languages", no_argument, nullptr, kLanguages},
    {"type", required_argument, nullptr, kType},
    {"exclude-type", required_argument, nullptr, kExcludeType},
    {"totals", no_argument, nullptr, kTotals},
    {"plain", no_argument, nullptr, kPlain},
    {"include-vcs", no_argument, nullptr, kIncludeVcs},
    {"git-dir", required_argument, nullptr, kGitDir},
    {"count-as", required_argument, nullptr, kCountAs},
    {"null", no_argument, nullptr, '0'},
    {"jobs", required_argument, nullptr, 'j'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
}};

// Leading ':' has getopt tell a missing value apart from an unknown option.
constexpr const char* kShortOptions = ":o:j:C:0hV";

// Compares names exactly, so `--format CSV` is refused although `-o report.CSV` is taken, as
// OutputForPath lowers its input first. A name not in the table gives nullopt, which the caller
// words.
template <class Value, std::size_t N>
std::optional<Value> Named(std::string_view name, const std::array<std::pair<std::string_view, Value>, N>& names)
{
    for (const auto& [known, value] : names) {
        if (name == known) return value;
    }
    return std::nullopt;
}

// tsv is the machine-stable form from the start, while csv becomes it only later, in MadePlain.
constexpr std::array<std::pair<std::string_view, OutputKind>, 5> kFormats = {{
    {"csv", OutputKind::Comma},
    {"xls", OutputKind::Tab},
    {"txt", OutputKind::Text},
    {"json", OutputKind::Json},
    {"tsv", OutputKind::PlainTab},
}};
constexpr std::array<std::pair<std::string_view, ReportEncoding>, 2> kEncodings = {{
    {"cp932", ReportEncoding::Cp932},
    {"utf-8", ReportEncoding::Utf8},
}};
constexpr std::array<std::pair<std::string_view, CountingRules>, 2> kRuleSets = {{
    {"standard", CountingRules::Standard},
    {"compatible", CountingRules::Compatible},
}};
constexpr std::array<std::pair<std::string_view, SortKey>, 6> kSortKeys = {{
    {"name", SortKey::Name},
    {"source", SortKey::Source},
    {"comment", SortKey::Comment},
    {"blank", SortKey::Blank},
    {"total", SortKey::Total},
    {"ratio", SortKey::Ratio},
}};

// The extension in any case, as a search compares extensions.
std::optional<OutputKind> OutputForPath(std::string_view path)
{
    // `Counts.TSV` is lowered to `counts.tsv` and gives PlainTab. json and tsv are settled here;
    // ReportKindForPath decides about the rest, and a name it does not know gives nullopt, which
    // -o reports as an error.
    const std::string lowered = LowerAscii(path);
    if (SplitPath(lowered).extension == ".json") return OutputKind::Json;
    if (SplitPath(lowered).extension == ".tsv") return OutputKind::PlainTab;
    const auto kind = ReportKindForPath(lowered);
    if (!kind) return std::nullopt;
    switch (*kind) {
    case ReportKind::Comma: return OutputKind::Comma;
    case ReportKind::Tab: return OutputKind::Tab;
    case ReportKind::Text: return OutputKind::Text;
    }
    return std::nullopt;
}

// The option as the user wrote it, without any "=value".
std::string_view OptionWritten(const char* argument)
{
    const std::string_view written = argument;
    return written.substr(0, written.find('='));
}

// getopt_long says only that a long option was not taken; whether it was
// unknown or the start of several is worked out here.
std::string UnknownLongOption(std::string_view written, const CliTexts& texts)
{
    // The caller has checked for the leading `--`, so two characters can be dropped. getopt_long
    // itself accepts a prefix that fits one option alone, so what arrives here fits none or
    // several: `--n` gives `--name, --no-vcs, --null`.
    const std::string_view name = written.substr(2);
    std::string candidates;
    int matches = 0;
    for (const option& known : kLongOptions) {
        if (known.name == nullptr || !std::string_view(known.name).starts_with(name)) continue;
        candidates += (matches++ == 0 ? "--" : ", --") + std::string(known.name);
    }
    const std::string shown(written);
    return matches > 1 ? Fill(texts.ambiguousOption, shown, candidates) : Fill(texts.unknownOption, shown);
}

// Tells getopt_long's failures apart. ':' is a missing value. For the rest optopt decides about a
// long option: it is 0 when the name is unknown or ambiguous, and the option's own value when a
// text was attached to an option that takes none, as in `--lf=1`.
std::string ProblemOf(int result, const char* argument, const CliTexts& texts)
{
    const std::string_view written = OptionWritten(argument);
    const bool longOption = written.starts_with("--");
    if (result == ':') {
        return Fill(texts.missingValue, longOption ? std::string(written) : std::string("-") + char(optopt));
    }
    if (!longOption) return Fill(texts.unknownOption, std::string("-") + char(optopt));
    if (optopt != 0) return Fill(texts.takesNoValue, std::string(written));
    return UnknownLongOption(written, texts);
}

// Takes 1 to 9999. The digit test refuses signs, blanks and `4x`, and the limit of four characters
// keeps stoul from overflowing and throwing. `0012` gives 12. `0` gives nullopt, as 0 in
// CliOptions::jobs already means one thread per core.
std::optional<unsigned> JobsNamed(std::string_view value)
{
    const bool digits =
        !value.empty() && value.size() <= 4 && value.find_first_not_of("0123456789") == std::string_view::npos;
    const unsigned jobs = digits ? static_cast<unsigned>(std::stoul(std::string(value))) : 0;
    return jobs != 0 ? std::optional(jobs) : std::nullopt;
}

// A comparison pairs the files of two trees by their paths: a list of paths,
// an order by counts or bare file names would not say which file is which.
const char* OptionNotForDiff(const CliOptions& options)
{
    // Expects MadePlain to have run, so csv is already PlainComma under --plain or --totals.
    // --totals is therefore tested before PlainComma, or the message would blame a --plain that
    // was not given. tsv is a format, so it is named without dashes.
    if (!options.diff) return nullptr;
    if (!options.pathLists.empty()) return "--files-from";
    if (options.sort) return "--sort";
    if (options.byName) return "--name";
    if (options.totals) return "--totals";
    if (options.output == OutputKind::PlainComma) return "--plain";
    if (options.output == OutputKind::PlainTab) return "tsv";
    return nullptr;
}

// --plain makes csv the machine-stable one, as --totals does, whose rows
// the program's reports have no place for; tsv is never anything else.
// False when the output asked for has no plain form.
bool MadePlain(CliOptions& options, bool plain)
{
    // With --plain only csv and tsv pass. With --totals alone the table and json pass too,
    // unchanged, while xls and txt fail: `--totals --format xls` leaves Tab and returns false.
    // `--plain` with neither -o nor --format also fails, as the output is still Table.
    if (!plain && !options.totals) return true;
    if (options.output == OutputKind::Comma) options.output = OutputKind::PlainComma;
    return options.output == OutputKind::PlainComma || options.output == OutputKind::PlainTab ||
           (!plain && (options.output == OutputKind::Table || options.output == OutputKind::Json));
}

// The languages of a comma-separated list, as the table names them; false,
// with `unknown` set, at a name that is none.
bool LanguagesNamed(std::string_view list, std::vector<std::string>& languages, std::string& unknown)
{
    // The `<=` gives the text after the last comma a turn even when it is empty. For `a,b` the
    // names are cut at 1 and 3, then start is 4 and the loop ends. Clamping to the size matters:
    // npos + 1 would wrap to 0 and start the list over. On failure the names before the bad one
    // stay in `languages`, and the caller drops the whole parse.
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view name = list.substr(start, comma - start);
        const std::string_view known = LanguageNamed(name);
        if (known.empty()) {
            unknown = name;
            return false;
        }
        languages.emplace_back(known);
        start = comma + 1;
    }
    return true;
}

// What --explain goes with: the rules a file is read by, and how many
// threads, which changes nothing there.
bool GoesWithExplain(int option)
{
    return option == kRules || option == 'j' || option == kExplain || option == kCountAs;
}

// Why a mapping is not taken, worded; empty when it is.
std::string CountAsProblemOf(std::string_view mapping, const CliTexts& texts)
{
    // The map serves only as a check and is dropped; the caller keeps the mapping as text. Each
    // mapping is judged alone, not against earlier ones.
    CountAsMap map;
    switch (map.Add(mapping)) {
    case CountAsProblem::None: return {};
    case CountAsProblem::BadForm: return Fill(texts.badCountAs, mapping);
    case CountAsProblem::UnknownLanguage: break;
    }
    return Fill(texts.badLanguage, mapping.substr(mapping.find('=') + 1));
}

// The long name of an option given by its value.
std::string LongNameOf(int option)
{
    // `struct` is needed because the parameter hides the type name. -C has no long form, so it
    // gives an empty string and is not remembered for --explain; without --diff, the rule that
    // ties -C to it refuses the line instead.
    for (const struct option& known : kLongOptions) {
        if (known.name != nullptr && known.val == option) return std::string("--") + known.name;
    }
    return {};
}

}  // namespace

std::optional<CliOptions> ParseCliOptions(int argc, const char* const argv[], const CliTexts& texts,
                                          std::string& problem)
{
    // getopt_long reorders the arguments it is given, so it gets a copy.
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) arguments.push_back(const_cast<char*>(argv[i]));
    arguments.push_back(nullptr);

    CliOptions options;
    std::optional<OutputKind> format;
    bool encodingGiven = false;
    bool plain = false;
    std::string notForExplain;  // the first option given that --explain does not take
    optind = 0;  // glibc: start afresh, as each parse is a new command line
    // Silences getopt's own messages; the wording comes from `texts`.
    opterr = 0;
    for (;;) {
        const int result = getopt_long(argc, arguments.data(), kShortOptions, kLongOptions.data(), nullptr);
        if (result == -1) break;
        // optarg is null for an option without a value. The view points into the caller's argument
        // strings, not into the copied pointers.
        const std::string_view value = optarg != nullptr ? optarg : "";
        // Recorded whether or not --explain has been seen, since it may still follow; the verdict
        // falls after the loop.
        if (notForExplain.empty() && !GoesWithExplain(result)) notForExplain = LongNameOf(result);
        switch (result) {
        case 'o':
            options.outputPath = value;
            if (const auto kind = OutputForPath(value)) {
                options.output = *kind;
            } else {
                problem = Fill(texts.badOutputName, value);
                return std::nullopt;
            }
            break;
        case kFormat:
            // Kept apart from options.output, which -o writes, so that giving both can be noticed
            // after the loop.
            format = Named(value, kFormats);
            if (!format) {
                problem = Fill(texts.badFormat, value);
                return std::nullopt;
            }
            break;
        case kEncoding:
            if (const auto encoding = Named(value, kEncodings)) {
                options.encoding = *encoding;
                encodingGiven = true;
            } else {
                problem = Fill(texts.badEncoding, value);
                return std::nullopt;
            }
            break;
        case kSort:
            options.sort = Named(value, kSortKeys);
            if (!options.sort) {
                problem = Fill(texts.badSortKey, value);
                return std::nullopt;
            }
            break;
        case kRules:
            if (const auto rules = Named(value, kRuleSets)) {
                options.rules = *rules;
            } else {
                problem = Fill(texts.badRules, value);
                return std::nullopt;
            }
            break;
        case 'j':
            if (const auto jobs = JobsNamed(value)) {
                options.jobs = *jobs;
            } else {
                problem = Fill(texts.badJobs, value);
                return std::nullopt;
            }
            break;
        case kLf: options.lfLineEnds = true; break;
        case kName: options.byName = true; break;
        case kSummary: options.summary = true; break;
        case kTotals: options.totals = true; break;
        case kPlain: plain = true; break;
        case kExclude: options.excludeGlobs.emplace_back(value); break;
        case kExcludeDir:
            // A name is matched against one folder's name, never a path.
            if (value.find('/') != std::string_view::npos) {
                // The text offered for --exclude loses its trailing slashes: `build/out/` becomes
                // `build/out`. If nothing but slashes was given, last is npos and one slash is
                // kept.
                const std::size_t last = value.find_last_not_of('/');
                const std::string_view trimmed = value.substr(0, last == std::string_view::npos ? 1 : last + 1);
                problem = Fill(texts.folderNameIsPath, value, trimmed);
                return std::nullopt;
            }
            options.excludeFolders.emplace_back(value);
            break;
        case kType:
        case kExcludeType: {
            std::string unknown;
            // Repeated options add up, as both lists are only appended to.
            if (!LanguagesNamed(value, result == kType ? options.languages : options.excludedLanguages, unknown)) {
                problem = Fill(texts.badLanguage, unknown);
                return std::nullopt;
            }
            break;
        }
        case kCountAs:
            problem = CountAsProblemOf(value, texts);
            if (!problem.empty()) return std::nullopt;
            options.countAs.emplace_back(value);
            break;
        case kNoVcs:
            options.excludeFolders.insert(options.excludeFolders.end(), kVersionControlFolders.begin(),
                                          kVersionControlFolders.end());
            break;
        case kIncludeVcs: options.includeVcs = true; break;
        case 'C': options.repositoryFolder = value; break;
        case kGitDir: options.gitFolder = value; break;
        case kGit: options.git = true; break;
        case kFilesFrom: options.pathLists.emplace_back(value); break;
        case '0': options.nulSeparated = true; break;
        case kDiff: options.diff = true; break;
        case kExplain: options.explain = true; break;
        // The last of the three actions wins, and parsing goes on, so a bad option after -h is
        // still an error.
        case 'h': options.action = CliOptions::Action::Help; break;
        case 'V': options.action = CliOptions::Action::Version; break;
        case kLanguages: options.action = CliOptions::Action::Languages; break;
        default:
            problem = ProblemOf(result, arguments[optind - 1], texts);
            return std::nullopt;
        }
    }
    for (int i = optind; i < argc; ++i) options.paths.emplace_back(arguments[i]);

    // Help, version and the language list need no paths and skip the combination rules.
    if (options.action != CliOptions::Action::Count) return options;
    if (format) options.output = *format;
    // Has to come before the two flags below, as it can change options.output.
    const bool kindAsked = MadePlain(options, plain);
    const bool plainOutput = options.output == OutputKind::PlainComma || options.output == OutputKind::PlainTab;
    const bool report = options.output == OutputKind::Comma || options.output == OutputKind::Tab ||
                        options.output == OutputKind::Text;
    // The order of the tests decides which message a line with several mistakes gets. The encoding
    // test for plain output comes before the one for output that is no report, since plain output
    // is no report either and would get the less exact message.
    if (options.explain && !notForExplain.empty()) {
        problem = Fill(texts.notWithExplain, notForExplain);
    } else if (!options.countAs.empty() && options.rules == CountingRules::Compatible) {
        problem = texts.countAsNotCompatible;
    } else if (options.explain && options.paths.size() != 1) {
        problem = texts.explainNeedsOne;
    } else if (!options.outputPath.empty() && format) {
        problem = texts.outputAndFormat;
    } else if (!kindAsked) {
        problem = plain ? texts.plainWithoutCsv : texts.totalsWithReport;
    } else if ((encodingGiven || options.lfLineEnds) && plainOutput) {
        problem = texts.encodingWithPlain;
    } else if ((encodingGiven || options.lfLineEnds) && !report) {
        // Left here are the table and json. encodingGiven is tested, not the encoding itself, so
        // that an explicit cp932, equal to the default, is refused as well.
        problem = texts.encodingWithoutReport;
    } else if (options.lfLineEnds && options.encoding != ReportEncoding::Utf8) {
        problem = texts.lfWithoutUtf8;
    } else if (options.summary && (report || plainOutput)) {
        problem = texts.summaryWithReport;
    } else if (const char* other = OptionNotForDiff(options)) {
        problem = Fill(texts.notWithDiff, other);
    } else if (options.diff && (options.paths.empty() || options.paths.size() > 2 ||
                                (options.paths.size() == 1 && WrittenAsPath(options.paths[0])))) {
        // No path and more than two are refused, and so is a single one that WrittenAsPath takes
        // for a path: standing alone it must be a revision.
        problem = texts.diffNeedsTwo;
    } else if (!options.diff && (!options.repositoryFolder.empty() || !options.gitFolder.empty())) {
        problem = texts.repositoryWithoutDiff;
    } else if (options.nulSeparated && options.pathLists.empty()) {
        problem = texts.nulWithoutList;
    } else if (options.paths.empty() && options.pathLists.empty()) {
        problem = texts.noPaths;
    } else {
        return options;
    }
    return std::nullopt;
}

}  // namespace ruvo
