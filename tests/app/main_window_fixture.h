#pragma once

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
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
    bool OpenAddress(const std::string& url) override
    {
        addresses.push_back(url);
        return false;  // as if no program took it
    }
    std::vector<std::string> addresses;
};

// Runs `answer` on the modal dialog that the next call opens.
inline void WhenModalOpens(std::function<void(QWidget*)> answer)
{
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        answer(modal);
    });
}

// The notification area as a test wants it; clicks come from the test.
struct FakeTray : TrayHost {
    bool available = true;
    int added = 0;
    int removed = 0;
    std::function<void(TrayClick)> click;
    std::vector<QMenu*> popUps;

    bool IsAvailable() const override { return available; }
    void Add(std::function<void(TrayClick)> onClick) override
    {
        ++added;
        click = std::move(onClick);
    }
    void Remove() override { ++removed; }
    void PopUp(QMenu& menu) override { popUps.push_back(&menu); }
};

// A main window over a settings file of the test's own, with every dialog
// answered by the test.
class MainWindowTest : public ::testing::Test {
protected:
    // Writes the settings file the window will read, then opens the window.
    void Open(const std::string& settings = "")
    {
        if (!settings.empty()) temp_.Write("ruvo.ini", settings);
        window_ = std::make_unique<CMainDlg>(app_, dialogs_, opener_, tray_);
        window_->show();
        QApplication::processEvents();
    }
    void TearDown() override { EXPECT_TRUE(dialogs_.AllAnswered()); }

    TempFolder temp_;
    CRuvoApp app_{temp_.Path() + "/ruvo.ini"};
    ScriptedDialogs dialogs_{[](const std::string& what) { ADD_FAILURE() << what; }};
    RecordingOpener opener_;
    FakeTray tray_;
    std::unique_ptr<CMainDlg> window_;
};

}  // namespace ruvo::test
