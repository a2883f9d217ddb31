/*
 * Opens the information dialogs as a user would, from the menus and the toolbar, and checks their
 * frame, owner, title and texts. For the modal ones a callback set beforehand inspects the dialog
 * and closes it, which lets the opening call return. The about box and the manual are also built
 * directly, so that their labels and geometry can be read without a modal loop. Expected wording
 * comes partly from the resource templates and partly from literals, and the fixture's opener_ and
 * dialogs_ record what a click led to.
 */
#include "app/info_dlgs.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>

#include "commands/settings.h"
#include "engine/file_family.h"
#include "resources/resource_ids.h"
#include "resources/templates.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/scaled_font.h"
#include "tests/support/window_parts.h"

namespace ruvo {
namespace {

using test::MainWindowTest;
using test::WhenModalOpens;

// findChildren searches nested widgets as well, so labels inside a scroll area's client are
// included.
std::vector<std::string> LabelTexts(const QWidget& dialog)
{
    std::vector<std::string> texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) texts.push_back(label->text().toStdString());
    return texts;
}

// Matches a whole label; the tests that look for a phrase inside a label join the texts and use
// find instead.
bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// A fixed frame: nothing to minimise or maximise it with and one size; a
// modal one is owned by the main window so that it stays above it.
::testing::AssertionResult IsFixedDialogOwnedBy(const QWidget& dialog, const QWidget* owner)
{
    const Qt::WindowFlags flags = dialog.windowFlags();
    if (flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) {
        return ::testing::AssertionFailure() << "has a minimise or maximise box";
    }
    // Equal minimum and maximum sizes are what fixes a widget's size in Qt.
    if (dialog.minimumSize() != dialog.maximumSize()) return ::testing::AssertionFailure() << "can be resized";
    if (dialog.parentWidget() != owner) return ::testing::AssertionFailure() << "has another owner";
    return ::testing::AssertionSuccess();
}

TEST_F(MainWindowTest, FixedDialogsOpenFromEverySourceAboveTheMainWindow)
{
    Open();
    struct Source {
        const char* what;
        std::function<void()> open;
        const char* title;
    };
    // A command missing from the toolbar triggers nothing; the title then stays empty and the
    // comparison in the loop below fails.
    auto toolBarButton = [&](int command) {
        for (QAction* action : test::ToolBarOf(*window_)->actions()) {
            if (action->data().toInt() == command) action->trigger();
        }
    };
    auto menuItem = [&](int command) {
        const std::vector<QAction*> items = test::ActionsOf(*window_, command);
        // ASSERT_FALSE returns from this lambda only, so the loop below goes on to its own title
        // check.
        ASSERT_FALSE(items.empty());
        items.front()->trigger();
    };
    const std::vector<Source> sources = {
        {"menu about", [&] { menuItem(res::kAppAbout); }, "Ｒｕｖｏについて"},
        {"toolbar about", [&] { toolBarButton(res::kAppAbout); }, "Ｒｕｖｏについて"},
        {"menu manual", [&] { menuItem(res::kManual); }, "Ｒｕｖｏ操作マニュアル"},
        {"menu options", [&] { menuItem(res::kOptions); }, "オプション設定"},
    };
    for (const Source& source : sources) {
        SCOPED_TRACE(source.what);
        std::string title;
        // Has to be set before source.open(), which a modal dialog holds up until it is closed.
        WhenModalOpens([&](QWidget* modal) {
            title = modal->windowTitle().toStdString();
            EXPECT_TRUE(IsFixedDialogOwnedBy(*modal, window_.get()));
            // As a window manager may, whatever the hints say.
            modal->setWindowState(Qt::WindowMinimized);
            window_->setWindowState(Qt::WindowMinimized);
            // Delivers the state changes, and what the windows do in answer, before the states are
            // read.
            QApplication::processEvents();
            EXPECT_FALSE(modal->isMinimized());
            EXPECT_FALSE(window_->isMinimized());
            EXPECT_TRUE(window_->isVisible());
            // Minimising the owner must not send it to the tray while its dialog is open.
            EXPECT_FALSE(window_->hiddenInTray);
            modal->close();
        });
        source.open();
        EXPECT_EQ(title, source.title);
    }
}

// The 「?」 button says what it opens.
TEST_F(MainWindowTest, TheAboutButtonsTipNamesTheAboutBox)
{
    Open();
    int found = 0;
    for (QAction* action : test::ToolBarOf(*window_)->actions()) {
        if (action->data().toInt() != res::kAppAbout) continue;
        ++found;
        EXPECT_EQ(action->toolTip().toStdString(), "Ｒｕｖｏについて");
    }
    // Without this count a toolbar lacking the button would pass, since the loop would compare
    // nothing.
    EXPECT_EQ(found, 1);
}

TEST_F(MainWindowTest, AboutBoxLinksOpenMailAndHomePageAndStayOpen)
{
    Open();
    // Shown without a modal loop, so the test itself can click the links while the box is open.
    CAboutDlg about(opener_, dialogs_);
    about.show();
    const std::vector<std::string> texts = LabelTexts(about);
    // The program's own version, as ruvo --version gives it.
    for (const char* text : {"Version " RUVO_VERSION, "Ｒｕｖｏ", "Mail :", "HomePage :"}) EXPECT_TRUE(Has(texts, text)) << text;
    auto* mail = static_cast<QPushButton*>(test::ControlOf(about, res::kMailLink));
    auto* home = static_cast<QPushButton*>(test::ControlOf(about, res::kHomePageLink));
    EXPECT_EQ(mail->text().toStdString(), std::string(res::ContactMailAddress()));
    mail->click();
    home->click();
    // Addresses are recorded in the order of the clicks. The subject is percent-encoded because
    // brackets, spaces and non-ASCII bytes may not stand in a mailto address as they are.
    EXPECT_EQ(opener_.addresses,
              (std::vector<std::string>{"mailto:" + std::string(res::ContactMailAddress()) +
                                            "?subject=%5B%E9%80%A3%E7%B5%A1%E4%BA%8B%E9%A0%85%5D%20%3A",
                                        std::string(res::HomePageAddress())}));
    // Nothing took the links: each is told with its address, the box stays.
    EXPECT_TRUE(about.isVisible());
    ASSERT_EQ(dialogs_.Messages().size(), 2u);
    EXPECT_NE(dialogs_.Messages()[0].text.find(res::ContactMailAddress()), std::string::npos);
    EXPECT_NE(dialogs_.Messages()[1].text.find(res::HomePageAddress()), std::string::npos);
}

TEST_F(MainWindowTest, ManualHoldsEveryTextOfItsPage)
{
    CManualDlg manual;
    const std::vector<std::string> texts = LabelTexts(manual);
    for (const res::ControlTemplate& control : res::FindDialog(res::kManualTemplate)->controls) {
        if (control.kind == res::ControlKind::TextLeft || control.kind == res::ControlKind::TextCentred) {
            EXPECT_TRUE(Has(texts, std::string(control.text))) << control.text;
        }
    }
    // The loop takes its wording from the template itself, so only this literal notices a sentence
    // lost from there.
    EXPECT_TRUE(Has(texts, "※　メニューも各画面のボタンと同様の動作となります。"));
}

// At any font scale the whole page can be reached: a page taller than the
// screen scrolls within a window that fits it.
TEST_F(MainWindowTest, ManualFitsTheScreenAndScrollsWhenTallerThanIt)
{
    for (const double scale : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        // Comes before the manual is built, so that the dialog takes its sizes from the scaled
        // font.
        test::ScaledApplicationFont font(scale);
        CManualDlg manual;
        const int room = manual.screen()->availableGeometry().height();
        EXPECT_LT(manual.height(), room);
        const QWidget* client = manual.findChild<QWidget*>(QStringLiteral("client"));
        ASSERT_NE(client, nullptr);
        const auto* scroll = manual.findChild<QScrollArea*>();
        // A page shorter than the screen may do without a scroll area, so its absence is a failure
        // only here.
        if (client->height() >= room) {
            ASSERT_NE(scroll, nullptr);
            EXPECT_EQ(scroll->widget(), client);
        }
        // QRect::bottom() is y + height - 1: a label at y 90, 10 high, gives 99 and passes in a
        // client 100 high.
        for (const QLabel* label : client->findChildren<QLabel*>()) {
            EXPECT_LE(label->geometry().bottom(), client->height()) << label->text().toStdString();
        }
    }
}

// The page tells the two rule sets apart, down to the files only the
// standard rules count.
TEST_F(MainWindowTest, ManualExplainsBothRuleSets)
{
    CManualDlg manual;
    std::string page;
    // Joined into one string so that a phrase can be found inside a longer label; the line break
    // keeps two labels from forming a match together.
    for (const std::string& text : LabelTexts(manual)) page += text + "\n";
    for (const char* text : {"計数規則について", "標準", "互換", "a / *p"}) {
        EXPECT_NE(page.find(text), std::string::npos) << text;
    }
    for (const CountedExtension& counted : kCountedExtensions) {
        if (!counted.compatible) {
            // The space after the extension keeps it from matching as the beginning of a longer
            // one.
            EXPECT_NE(page.find(std::string(counted.extension) + " "), std::string::npos) << counted.extension;
        }
    }
}

// The page says what a folder search leaves out by default and names each
// setting as the options dialog does.
TEST_F(MainWindowTest, ManualExplainsWhatTheFolderSearchLeavesOut)
{
    CManualDlg manual;
    std::string page;
    for (const std::string& text : LabelTexts(manual)) page += text + "\n";
    // The folder names come from the constant that holds the default, so a changed default fails
    // here until the page follows.
    for (const std::string& text : {std::string("フォルダーの検索について"), std::string(kDefaultExcludedFolders),
                                    std::string("除外するフォルダー名"), std::string("除外するファイル名のパターン")}) {
        EXPECT_NE(page.find(text), std::string::npos) << text;
    }
    // The names are read from the options template, so a check box renamed there without the
    // manual fails here.
    for (const res::ControlTemplate& control : res::FindDialog(res::kOptionTemplate)->controls) {
        if (control.kind == res::ControlKind::CheckBox) {
            EXPECT_NE(page.find(std::string(control.text)), std::string::npos) << control.text;
        }
    }
}

}  // namespace
}  // namespace ruvo
