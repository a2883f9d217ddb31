/*
 * Turns the program's arguments into a CommandLine and supplies the texts for help, version, usage
 * errors and a missing display. ParseCommandLine walks the arguments once from left to right,
 * steps over Qt's options when told to, and sends each path through AbsolutePath. Help, version or
 * the first mistake ends the walk at once, so arguments after it are not looked at. Nothing here
 * prints or touches the file system.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace ruvo {

namespace {

// Qt's own options on Linux (QGuiApplication, QApplication and the xcb
// platform), written with one dash or two: those followed by a value, and
// the rest.
constexpr std::array<std::string_view, 15> kQtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry", "qwindowtitle",
    "title",    "qwindowicon",        "icon",          "session", "style",           "stylesheet", "display", "name"};
constexpr std::array<std::string_view, 6> kQtFlags = {"reverse", "testability", "widgetcount", "sync", "nograb",
                                                      "dograb"};
// The value sits in the same argument: "-style=fusion" counts as one argument, "-style fusion" as
// two.
constexpr std::array<std::string_view, 3> kQtOptionsWithEquals = {"style=", "stylesheet=", "qmljsdebugger="};

// How many arguments from `argument` on are one of Qt's options: 0 for none.
int QtOptionLength(std::string_view argument)
{
    if (!argument.starts_with('-')) return 0;
    // A bare "-" or "--" is empty after this and matches no list, so "--" gives 0 and still
    // reaches the parser's own branch.
    argument.remove_prefix(argument.starts_with("--") ? 2 : 1);
    const auto named = [argument](const auto& names) {
        return std::find(names.begin(), names.end(), argument) != names.end();
    };
    if (named(kQtOptionsWithValue)) return 2;
    if (named(kQtFlags)) return 1;
    for (const std::string_view prefix : kQtOptionsWithEquals) {
        if (argument.starts_with(prefix)) return 1;
    }
    return 0;
}

CommandLine UsageError(std::string problem)
{
    // A fresh CommandLine drops the paths and the comparison gathered before the mistake.
    CommandLine line;
    line.action = CommandLine::Action::UsageError;
    line.error = "ruvo: " + problem + "\n詳しくは 'ruvo --help' をご覧下さい。\n";
    return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::string& workingFolder,
                             bool qtOptionsLeft)
{
    CommandLine line;
    bool options = true;
    for (auto it = arguments.begin(); it != arguments.end(); ++it) {
        const std::string& argument = *it;
        // After "--" the length stays 0, so even "-platform" is then taken as a path. An option
        // that wants a value but stands last is passed over alone, without an error.
        if (const int length = options && qtOptionsLeft ? QtOptionLength(argument) : 0; length != 0) {
            if (length == 2 && it + 1 != arguments.end()) {
                ++it;
                // `argument` still refers to the option although `it` now stands on its value. The
                // last -platform wins.
                if (argument.ends_with("-platform")) line.qtPlatform = *it;
            }
        } else if (options && argument == "--compare") {
            // The two that follow are paths, whatever they look like.
            if (arguments.end() - it < 3 || it[1].empty() || it[2].empty()) {
                return UsageError("--compare には旧と新の二つのパスを指定して下さい。");
            }
            if (line.compare) return UsageError("--compare は一度だけ指定できます。");
            line.compare = ComparedRoots{AbsolutePath(it[1], workingFolder), AbsolutePath(it[2], workingFolder)};
            // This stops on the second path; the loop's own step then leaves it.
            it += 2;
        } else if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "--help" || argument == "-h")) {
            line.action = CommandLine::Action::Help;
            return line;
        } else if (options && (argument == "--version" || argument == "-V")) {
            line.action = CommandLine::Action::Version;
            return line;
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            // A lone "-" has size 1 and falls through to become a path; an empty argument is
            // dropped below.
            return UsageError("知らないオプションです: " + argument);
        } else if (!argument.empty()) {
            line.paths.push_back(AbsolutePath(argument, workingFolder));
        }
    }
    return line;
}

std::string AbsolutePath(const std::string& path, const std::string& workingFolder)
{
    const std::string full = path.starts_with('/') ? path : workingFolder + "/" + path;
    // ".." stays: through a symbolic link it leads elsewhere than the text
    // suggests, and the system resolves it right.
    std::string text;
    // With the folder "/home/u", "a/./b//" is first "/home/u/a/./b//"; its empty and "." parts are
    // skipped, which leaves "/home/u/a/b".
    std::size_t start = 0;
    while (start <= full.size()) {
        std::size_t end = full.find('/', start);
        if (end == std::string::npos) end = full.size();
        const std::string_view part(full.data() + start, end - start);
        if (!part.empty() && part != ".") (text += '/') += part;
        start = end + 1;
    }
    // A path of nothing but slashes and "." parts, such as "/./", leaves no text and means the
    // root.
    return text.empty() ? "/" : text;
}

std::string HelpText()
{
    return "使い方: ruvo [オプション] [ファイル|フォルダー]...\n"
           "ソースファイルの行数を数えるウィンドウを開きます。\n"
           "ファイルはファイル一覧に加え、フォルダーはその下をすべて検索して\n"
           "数えられるファイルを加えます。すでに動いているときは、そのウィンドウに\n"
           "加えて前に出します。\n"
           "\n"
           "  --compare 旧 新  二つのフォルダー（または二つのファイル）を比較して、\n"
           "                  比較結果の画面を開く\n"
           "  -h, --help       この説明を表示して終了する\n"
           "  -V, --version    版数を表示して終了する\n";
}

std::string VersionText() { return "ruvo " RUVO_VERSION "\n"; }

bool DisplayMissing(std::string_view platform, const char* display, const char* waylandDisplay)
{
    // A variable set to an empty text counts as unset, like a null pointer.
    const auto unset = [](const char* value) { return value == nullptr || *value == '\0'; };
    return (platform.empty() || platform.starts_with("xcb")) && unset(display) && unset(waylandDisplay);
}

std::string NoDisplayText()
{
    return "ruvo: ウィンドウを開く画面がありません (DISPLAY も WAYLAND_DISPLAY もありません)。"
           "画面のない所では xvfb-run ruvo で Xvfb の上に開けます。\n";
}

}  // namespace ruvo
