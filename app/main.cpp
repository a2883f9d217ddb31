// Ruvo: counts the source, comment and blank lines of source files.

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/ruvo_app.h"
#include "commands/settings.h"
#include "ui/app_icon.h"
#include "ui/instance_channel.h"
#include "ui/qt_dialogs.h"
#include "ui/translations/japanese_translations.h"
#include "ui/tray_host.h"
#include "ui/window_builder.h"

namespace {

ruvo::CommandLine Parse(int argc, char* argv[])
{
    std::error_code error;
    const std::string here = std::filesystem::current_path(error).string();
    return ruvo::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), here, true);
}

// 0 once printed, 1 when standard output could not take it.
int Print(const std::string& text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Before Qt, which needs a display: --help, --version and a wrong
    // option need none, and without a display Qt would only abort. Qt's
    // own options are passed over here, so once Qt has taken them out the
    // rest reads the same: one reading serves.
    const ruvo::CommandLine line = Parse(argc, argv);
    switch (line.action) {
    case ruvo::CommandLine::Action::Help: return Print(ruvo::HelpText());
    case ruvo::CommandLine::Action::Version: return Print(ruvo::VersionText());
    case ruvo::CommandLine::Action::UsageError: std::fputs(line.error.c_str(), stderr); return 2;
    case ruvo::CommandLine::Action::Run: break;
    }
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (ruvo::DisplayMissing(!line.qtPlatform.empty() ? line.qtPlatform : (platform != nullptr ? platform : ""),
                             std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"))) {
        std::fputs(ruvo::NoDisplayText().c_str(), stderr);
        return 1;
    }

    QApplication application(argc, argv);
    // Hidden in the tray the program has no visible window, yet it runs on
    // until its main window ends.
    QApplication::setQuitOnLastWindowClosed(false);
    // Lets desktops match the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("ruvo"));
    // Qt's own dialogs and buttons speak Japanese like the rest of the program.
    ruvo::InstallJapaneseTranslations();
    ruvo::InstallTemplateFont();
    // Icon 128 on every window, Qt's dialogs and message boxes too.
    QApplication::setWindowIcon(ruvo::AppIcon());

    ruvo::CRuvoApp ruvoApp(ruvo::SettingsPath(ruvo::ProgramFilePath()));
    ruvo::QtDialogs dialogs;
    ruvo::DesktopFileOpener opener;
    ruvo::QtTrayHost tray;
    ruvo::LocalInstanceChannel channel;
    return ruvoApp.InitInstance(dialogs, opener, tray, channel, line.paths, line.compare);
}
