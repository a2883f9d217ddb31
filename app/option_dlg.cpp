#include "app/option_dlg.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <array>
#include <iterator>
#include <optional>
#include <string_view>

#include "app/ruvo_app.h"
#include "commands/dialogs.h"
#include "commands/settings.h"
#include "engine/count_as.h"
#include "resources/resource_ids.h"
#include "ui/utf8_text.h"

namespace ruvo {

namespace {

// One option and the radio buttons of its choices 0 and 1.
struct OptionGroup {
    std::string CRuvoApp::*value;
    std::array<int, 2> buttons;
    std::string_view whenEmpty;  // what an empty value stands for
};

constexpr OptionGroup kGroups[] = {
    {&CRuvoApp::displayMode, {res::kFullPathRadio, res::kFileNameRadio}, ""},
    {&CRuvoApp::browseMode, {res::kFileDialogRadio, res::kFolderDialogRadio}, ""},
    {&CRuvoApp::countingRules, {res::kStandardRulesRadio, res::kCompatibleRulesRadio},
     CountingRulesValue(kDefaultCountingRules)},
};

constexpr std::string_view kWrongCountAsMessage =
    "言語の指定を読めませんでした: %1\n"
    "拡張子かファイル名=言語 をカンマで区切って書いてください (例: tpl=HTML, Jenkinsfile=Groovy)。"
    "言語の名前は ruvo-count --languages が示します。";

// "%1" in `text` filled with `value`.
std::string Fill(std::string_view text, std::string_view value)
{
    const std::size_t at = text.find("%1");
    return std::string(text.substr(0, at)) + std::string(value) + std::string(text.substr(at + 2));
}

std::string_view Shown(const OptionGroup& group, const std::string& value)
{
    return value.empty() ? group.whenEmpty : std::string_view(value);
}

// An exclusion list and its edit; unset, the edit shows what it stands for.
struct ExclusionEdit {
    std::optional<std::string> ExclusionSettings::*value;
    int edit;
    std::string_view whenUnset;
};

constexpr ExclusionEdit kExclusionEdits[] = {
    {&ExclusionSettings::folderNames, res::kExcludedFoldersEdit, kDefaultExcludedFolders},
    {&ExclusionSettings::patterns, res::kExcludedPatternsEdit, ""},
};

QString ShownText(const ExclusionEdit& edit, const ExclusionSettings& exclusions)
{
    const std::optional<std::string>& value = exclusions.*edit.value;
    return value ? FromUtf8(*value) : FromUtf8(edit.whenUnset);
}

}  // namespace

const COptionDlg::RouteTable& COptionDlg::Routes()
{
    static const RouteTable routes = {{res::kIdOk, &COptionDlg::OnOK}};
    return routes;
}

COptionDlg::COptionDlg(CRuvoApp& app, Dialogs& dialogs, QWidget* parent)
    : TemplateWindow(parent), app_(app), dialogs_(dialogs)
{
    BuildFixed(res::kOptionTemplate);
    OnInitDialog();
    // The first choice has the focus, not OK: the arrows change it at once.
    const OptionGroup& first = kGroups[0];
    auto* chosen = Get<QRadioButton>(first.buttons[1]);
    if (!chosen->isChecked()) chosen = Get<QRadioButton>(first.buttons[0]);
    chosen->setFocus();
}

void COptionDlg::OnInitDialog()
{
    // A value of neither choice leaves both buttons of its group clear.
    for (const OptionGroup& group : kGroups) {
        const std::optional<int> choice = OptionChoiceOf(Shown(group, app_.*group.value));
        if (choice) Get<QRadioButton>(group.buttons[*choice])->setChecked(true);
        const std::size_t index = clicked_.size();
        clicked_.push_back(false);
        for (const int button : group.buttons) {
            connect(Get<QRadioButton>(button), &QRadioButton::clicked, this, [this, index] { clicked_[index] = true; });
        }
    }
    for (const ExclusionEdit& edit : kExclusionEdits) {
        Get<QLineEdit>(edit.edit)->setText(ShownText(edit, app_.exclusions));
    }
    Get<QCheckBox>(res::kGitOnlyCheck)->setChecked(GitOnlyOf(app_.exclusions.gitOnly));
    Get<QLineEdit>(res::kCountAsEdit)->setText(FromUtf8(app_.countAs.value_or("")));
}

void COptionDlg::OnOK()
{
    const std::string countAs = Get<QLineEdit>(res::kCountAsEdit)->text().toStdString();
    CountAsMap map;
    std::string wrong;
    if (AddCountAsList(countAs, map, wrong) != CountAsProblem::None) {
        dialogs_.ShowMessage(Fill(kWrongCountAsMessage, wrong), "");
        Get<QLineEdit>(res::kCountAsEdit)->setFocus();
        return;
    }
    for (std::size_t i = 0; i < std::size(kGroups); ++i) {
        const OptionGroup& group = kGroups[i];
        std::string& value = app_.*group.value;
        std::string_view checked;
        for (const int choice : {0, 1}) {
            if (Get<QRadioButton>(group.buttons[choice])->isChecked()) checked = OptionValue(choice);
        }
        // A value never chosen stays so unless its group is clicked, so
        // that it goes on following the default.
        if (!checked.empty() && (clicked_[i] || checked != Shown(group, value))) value = checked;
    }
    // What is left as it was shown stays as stored: unset goes on
    // following the default.
    for (const ExclusionEdit& edit : kExclusionEdits) {
        const QString text = Get<QLineEdit>(edit.edit)->text();
        if (text != ShownText(edit, app_.exclusions)) app_.exclusions.*edit.value = text.toStdString();
    }
    const bool gitOnly = Get<QCheckBox>(res::kGitOnlyCheck)->isChecked();
    if (gitOnly != GitOnlyOf(app_.exclusions.gitOnly)) {
        app_.exclusions.gitOnly = std::string(OptionValue(gitOnly ? 1 : 0));
    }
    // Typed empty where none was set: none is set still.
    if (countAs != app_.countAs.value_or("")) app_.countAs = countAs;
    UseCountAs(std::move(map));
    SaveSettings(app_.SettingsFile(),
                 Settings{app_.displayMode, app_.browseMode, app_.countingRules, app_.exclusions, app_.countAs});
    accept();
}

}  // namespace ruvo
