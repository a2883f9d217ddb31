#include "app/option_dlg.h"

#include <QRadioButton>

#include "app/ruvo_app.h"
#include "commands/settings.h"
#include "resources/resource_ids.h"

namespace ruvo {

namespace {

// One option and the radio buttons for its values "0" and "1".
struct OptionGroup {
    std::string CRuvoApp::*value;
    int zeroButton;
    int oneButton;
};

constexpr OptionGroup kGroups[] = {
    {&CRuvoApp::displayMode, res::kFullPathRadio, res::kFileNameRadio},
    {&CRuvoApp::browseMode, res::kFileDialogRadio, res::kFolderDialogRadio},
};

}  // namespace

const COptionDlg::RouteTable& COptionDlg::Routes()
{
    static const RouteTable routes = {{res::kIdOk, &COptionDlg::OnOK}};
    return routes;
}

COptionDlg::COptionDlg(CRuvoApp& app, QWidget* parent) : TemplateWindow(parent), app_(app)
{
    BuildFixed(res::kOptionTemplate);
    OnInitDialog();
}

void COptionDlg::OnInitDialog()
{
    // A value other than "0" and "1" leaves both buttons of its group clear.
    for (const OptionGroup& group : kGroups) {
        const std::string& value = app_.*group.value;
        if (value == "0") Get<QRadioButton>(group.zeroButton)->setChecked(true);
        if (value == "1") Get<QRadioButton>(group.oneButton)->setChecked(true);
    }
}

void COptionDlg::OnOK()
{
    for (const OptionGroup& group : kGroups) {
        std::string& value = app_.*group.value;
        if (Get<QRadioButton>(group.zeroButton)->isChecked()) {
            value.assign(1, '0');
        } else if (Get<QRadioButton>(group.oneButton)->isChecked()) {
            value.assign(1, '1');
        }
    }
    SaveSettings(app_.SettingsFile(), Settings{app_.displayMode, app_.browseMode});
    accept();
}

}  // namespace ruvo
