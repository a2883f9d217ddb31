#include "app/ruvo_app.h"

#include "app/main_dlg.h"

namespace ruvo {

CRuvoApp::CRuvoApp(std::string settingsPath)
    : settingsPath_(std::move(settingsPath)), results_(std::make_unique<ResultTable>())
{
}

CRuvoApp::~CRuvoApp() = default;

int CRuvoApp::InitInstance(Dialogs& dialogs, FileOpener& opener, TrayHost& tray)
{
    if (!instanceMarker_.Acquire()) return 0;
    CMainDlg mainDlg(*this, dialogs, opener, tray);
    mainDlg.exec();
    return 0;
}

}  // namespace ruvo
