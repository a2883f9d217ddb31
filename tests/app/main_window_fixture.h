#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_dlg.h"
#include "app/ruvo_app.h"
#include "resources/resource_ids.h"
#include "tests/support/fake_channel.h"
#include "tests/support/fake_tray.h"
#include "tests/support/recording_opener.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_parts.h"

namespace ruvo::test {

// Runs `answer` on the modal dialog that the next call opens.
inline void WhenModalOpens(std::function<void(QWidget*)> answer)
{
    QTimer::singleShot(0, [answer] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        answer(modal);
    });
}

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

    // The Calculate command, waited for to its end as a user would: the run
    // counts in the background and gives "計算" back when it is done.
    void Calculate()
    {
        window_->Dispatch(res::kCalculate);
        WaitForTheCount();
    }
    void WaitForTheCount() { WaitForTheCountOf(*window_); }
    static void WaitForTheCountOf(const QWidget& window)
    {
        const QWidget* calculate = ControlOf(window, res::kCalculate);
        QDeadlineTimer deadline(std::chrono::seconds(60));
        while (!calculate->isEnabled() && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        ASSERT_TRUE(calculate->isEnabled()) << "the count never ended";
    }

    TempFolder temp_;
    CRuvoApp app_{temp_.Path() + "/ruvo.ini"};
    ScriptedDialogs dialogs_{[](const std::string& what) { ADD_FAILURE() << what; }};
    RecordingOpener opener_;
    FakeTray tray_;
    std::unique_ptr<CMainDlg> window_;
};

}  // namespace ruvo::test
