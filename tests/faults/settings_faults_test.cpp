#include <QListWidget>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/main_dlg.h"
#include "app/option_dlg.h"
#include "app/ruvo_app.h"
#include "resources/resource_ids.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/window_parts.h"
#include "tests/faults/fault_fixture.h"
#include "tests/support/temp_folder.h"

namespace ruvo {
namespace {

// The settings file's folder path runs through a regular file: neither
// the folder nor the file can be made, not even by root.
TEST(SettingsFaultTest, UnwritableSettingsKeepTheValuesInMemoryWithoutAMessage)
{
    test::TempFolder temp;
    const std::string blocker = temp.Write("config", "not a folder\n");
    CRuvoApp app(blocker + "/ruvo/ruvo.ini");
    ScriptedDialogs dialogs([](const std::string& what) { ADD_FAILURE() << what; });
    test::RecordingOpener opener;
    test::FakeTray tray;
    auto window = std::make_unique<CMainDlg>(app, dialogs, opener, tray);
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(app.displayMode, "0");
    EXPECT_EQ(app.browseMode, "0");

    {
        COptionDlg options(app, dialogs);
        test::ControlOf<QRadioButton>(options, res::kFileNameRadio)->setChecked(true);
        test::ControlOf<QRadioButton>(options, res::kFolderDialogRadio)->setChecked(true);
        options.OnOK();
    }
    EXPECT_EQ(app.displayMode, "1");
    EXPECT_EQ(app.browseMode, "1");

    // The window goes on with the new values: Browse now asks for a folder
    // and lists names only.
    const std::string source = temp.Write("src/a.c", "int a;\n");
    dialogs.AnswerFolder(temp.Path() + "/src");
    window->Dispatch(res::kBrowse);
    const auto* list = static_cast<QListWidget*>(test::ControlOf(*window, res::kFileList));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("a.c"));

    window->LoadSettings();  // nothing to read: the defaults again, still quietly
    EXPECT_EQ(app.displayMode, "0");
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_TRUE(dialogs.AllAnswered());
    EXPECT_EQ(test::ReadWholeFile(blocker), "not a folder\n");
    EXPECT_EQ(test::NamesIn(temp.Path()), (std::set<std::string>{"config", "src"}));
}

}  // namespace
}  // namespace ruvo
