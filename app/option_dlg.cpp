#include "app/option_dlg.h"

#include <QRadioButton>

#include <iterator>
#include <string_view>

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
    std::string_view whenEmpty;  // what an empty value stands for
};

constexpr OptionGroup kGroups[] = {
    {&CRuvoApp::displayMode, res::kFullPathRadio, res::kFileNameRadio, ""},
    {&CRuvoApp::browseMode, res::kFileDialogRadio, res::kFolderDialogRadio, ""},
    {&CRuvoApp::countingRules, res::kStandardRulesRadio, res::kCompatibleRulesRadio,
     CountingRulesValue(kDefaultCountingRules)},
};

std::string_view Shown(const OptionGroup& group, const std::string& value)
{
    return value.empty() ? group.whenEmpty : std::string_view(value);
}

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
        const std::string_view value = Shown(group, app_.*group.value);
        if (value == "0") Get<QRadioButton>(group.zeroButton)->setChecked(true);
        if (value == "1") Get<QRadioButton>(group.oneButton)->setChecked(true);
        const std::size_t index = clicked_.size();
        clicked_.push_back(false);
        for (const int button : {group.zeroButton, group.oneButton}) {
            connect(Get<QRadioButton>(button), &QRadioButton::clicked, this, [this, index] { clicked_[index] = true; });
        }
    }
}

void COptionDlg::OnOK()
{
    for (std::size_t i = 0; i < std::size(kGroups); ++i) {
        const OptionGroup& group = kGroups[i];
        std::string& value = app_.*group.value;
        std::string_view checked;
        if (Get<QRadioButton>(group.zeroButton)->isChecked()) checked = "0";
        if (Get<QRadioButton>(group.oneButton)->isChecked()) checked = "1";
        // A value never chosen stays so unless its group is clicked, so
        // that it goes on following the default.
        if (!checked.empty() && (clicked_[i] || checked != Shown(group, value))) value = checked;
    }
    SaveSettings(app_.SettingsFile(), Settings{app_.displayMode, app_.browseMode, app_.countingRules});
    accept();
}

}  // namespace ruvo
