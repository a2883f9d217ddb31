// Ruvo: counts the source, comment and blank lines of source files.

#include <QApplication>

#include "app/ruvo_app.h"
#include "commands/settings.h"
#include "ui/app_icon.h"
#include "ui/qt_dialogs.h"
#include "ui/translations/japanese_translations.h"
#include "ui/tray_host.h"
#include "ui/window_builder.h"

int main(int argc, char* argv[])
{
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
    return ruvoApp.InitInstance(dialogs, opener, tray);
}
