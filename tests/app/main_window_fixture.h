#pragma once

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/main_dlg.h"
#include "app/ruvo_app.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/temp_folder.h"

namespace ruvo::test {

struct RecordingOpener : FileOpener {
    std::vector<std::string> opened;
    bool Open(const std::string& path) override
    {
        opened.push_back(path);
        return true;
    }
};

// A main window over a settings file of the test's own, with every dialog
// answered by the test.
class MainWindowTest : public ::testing::Test {
protected:
    // Writes the settings file the window will read, then opens the window.
    void Open(const std::string& settings = "")
    {
        if (!settings.empty()) temp_.Write("ruvo.ini", settings);
        window_ = std::make_unique<CMainDlg>(app_, dialogs_, opener_);
        window_->show();
        QApplication::processEvents();
    }
    void TearDown() override { EXPECT_TRUE(dialogs_.AllAnswered()); }

    TempFolder temp_;
    CRuvoApp app_{temp_.Path() + "/ruvo.ini"};
    ScriptedDialogs dialogs_{[](const std::string& what) { ADD_FAILURE() << what; }};
    RecordingOpener opener_;
    std::unique_ptr<CMainDlg> window_;
};

}  // namespace ruvo::test
