#include "app/option_dlg.h"

#include <QRadioButton>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ruvo_app.h"
#include "resources/resource_ids.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_parts.h"

namespace ruvo {
namespace {

struct OptionCase {
    const char* displayMode;
    const char* browseMode;
    // 1017, 1018, 1019, 1020 as shown on opening
    std::array<bool, 4> checked;
};

class OptionDlgTest : public ::testing::Test {
protected:
    test::TempFolder temp_;
    CRuvoApp app_{temp_.Path() + "/ruvo.ini"};
};

TEST_F(OptionDlgTest, OpensWithTheButtonsOfTheCurrentValues)
{
    const std::vector<OptionCase> cases = {
        {"0", "0", {true, false, true, false}},
        {"1", "1", {false, true, false, true}},
        {"2", "1", {false, false, false, true}},  // an unknown value checks neither
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(std::string(c.displayMode) + c.browseMode);
        app_.displayMode = c.displayMode;
        app_.browseMode = c.browseMode;
        COptionDlg dialog(app_);
        const int ids[] = {res::kFullPathRadio, res::kFileNameRadio, res::kFileDialogRadio, res::kFolderDialogRadio};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(test::ControlOf<QRadioButton>(dialog, ids[i])->isChecked(), c.checked[i]) << ids[i];
    }
}

TEST_F(OptionDlgTest, OkWritesBothValuesAndOtherwiseNothingIsWritten)
{
    app_.displayMode = "2";
    app_.browseMode = "1";
    {
        COptionDlg dialog(app_);
        dialog.reject();  // Esc or the close box
    }
    EXPECT_FALSE(std::filesystem::exists(app_.SettingsFile()));

    COptionDlg dialog(app_);
    test::ControlOf<QRadioButton>(dialog, res::kFileDialogRadio)->setChecked(true);
    dialog.OnOK();
    EXPECT_EQ(app_.displayMode, "2");  // untouched group keeps its value
    EXPECT_EQ(app_.browseMode, "0");
    EXPECT_EQ(test::ReadWholeFile(app_.SettingsFile()), "[HYOJI]\r\nhyoji=2\r\n[SANSYO]\r\nsansyo=0\r\n");
}

}  // namespace
}  // namespace ruvo
