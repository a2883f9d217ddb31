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

COptionDlg::COptionDlg(CRuvoApp& app, QWidget* parent) : QDialog(parent), app_(app)
{
    controls_ = BuildFixedDialog(*res::FindDialog(res::kOptionTemplate), *this, [this](int command) {
        if (command == res::kIdOk) OnOK();
    });
    OnInitDialog();
}

QRadioButton* COptionDlg::Radio(int id) const { return controls_.Get<QRadioButton>(id); }

void COptionDlg::OnInitDialog()
{
    // A value other than "0" and "1" leaves both buttons of its group clear.
    for (const OptionGroup& group : kGroups) {
        const std::string& value = app_.*group.value;
        if (value == "0") Radio(group.zeroButton)->setChecked(true);
        if (value == "1") Radio(group.oneButton)->setChecked(true);
    }
}

void COptionDlg::OnOK()
{
    for (const OptionGroup& group : kGroups) {
        std::string& value = app_.*group.value;
        if (Radio(group.zeroButton)->isChecked()) {
            value.assign(1, '0');
        } else if (Radio(group.oneButton)->isChecked()) {
            value.assign(1, '1');
        }
    }
    SaveSettings(app_.SettingsFile(), Settings{app_.displayMode, app_.browseMode});
    accept();
}

}  // namespace ruvo
