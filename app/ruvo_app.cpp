#include "app/ruvo_app.h"

#include "app/hand_over_message.h"
#include "app/main_dlg.h"

#include <QApplication>

namespace ruvo {

CRuvoApp::CRuvoApp(std::string settingsPath)
    : settingsPath_(std::move(settingsPath)), results_(std::make_unique<ResultTable>())
{
}

CRuvoApp::~CRuvoApp() = default;

int CRuvoApp::InitInstance(Dialogs& dialogs, FileOpener& opener, TrayHost& tray, InstanceChannel& channel,
                           const std::vector<std::string>& paths, const std::optional<ComparedRoots>& compare)
{
    if (!instanceMarker_.Acquire()) {
        // A running copy that cannot be reached leaves nobody to tell.
        channel.Send(EncodeHandOver(paths, compare));
        return 0;
    }
    CMainDlg mainDlg(*this, dialogs, opener, tray);
    channel.Listen(kMaxHandOverBytes, [&mainDlg](const std::string& message) { mainDlg.OnHandOver(message); });
    // Not exec(): hiding a dialog in exec() would end it, and the tray
    // hides the main window. The program ends when the window does.
    QObject::connect(&mainDlg, &QDialog::finished, QCoreApplication::instance(), &QCoreApplication::quit);
    mainDlg.show();
    mainDlg.AddPaths(paths);
    if (compare) mainDlg.Compare(*compare);
    QApplication::exec();
    return 0;
}

}  // namespace ruvo
