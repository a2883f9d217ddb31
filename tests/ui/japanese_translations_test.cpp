/*
 * Checks that installing the Japanese texts changes the default locale and the strings Qt itself
 * shows. Single texts are looked up directly through the translation call, and a real print dialog
 * is then built to see that its choices come out translated. Most checks ask only for some
 * Japanese character, not for an exact wording.
 */
#include "ui/translations/japanese_translations.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>

namespace ruvo {
namespace {

bool HasJapanese(const QString& text)
{
    // The range runs from hiragana through katakana to the end of the main block of kanji, so one
    // such character is enough and purely Latin text fails.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3040 && c.unicode() <= 0x9FFF; });
}

class JapaneseTranslations : public ::testing::Test {
protected:
    // Runs once before the suite's first test, since translators belong to the whole application
    // and not to one test.
    static void SetUpTestSuite() { InstallJapaneseTranslations(); }
};

TEST_F(JapaneseTranslations, LocaleIsJapanese)
{
    EXPECT_EQ(QLocale().language(), QLocale::Japanese);
    EXPECT_EQ(QLocale().territory(), QLocale::Japan);
}

TEST_F(JapaneseTranslations, QtTextsComeInJapaneseFromBothCatalogues)
{
    const struct {
        const char* context;
        const char* source;
        // Part of the lookup along with context and source; null where the text has none.
        const char* disambiguation;
    } texts[] = {
        // Left out of qtbase_ja, so ours.
        {"QAbstractFileIconProvider", "Folder", "All other platforms"},
        {"QAbstractFileIconProvider", "Drive", nullptr},
        {"QPrintSettingsOutput", "Pages", nullptr},
        {"QPrintSettingsOutput", "Double Sided Printing", nullptr},
        {"QPrintPropertiesWidget", "Advanced", nullptr},
        {"QPrintDialog", "Duplex Settings Conflicts", nullptr},
        {"QPrintPropertiesDialog", "Page Setup Conflicts", nullptr},
        // qtbase_ja's.
        {"QFileDialog", "File &name:", nullptr},
        {"QPlatformTheme", "Cancel", nullptr},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.source);
        const QString translated = QCoreApplication::translate(t.context, t.source, t.disambiguation);
        EXPECT_TRUE(HasJapanese(translated)) << translated.toStdString();
    }
    // The loop accepts any Japanese text, so this pins the exact word for one entry.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms").toStdString(),
              "フォルダ");
}

TEST_F(JapaneseTranslations, PrintDialogChoicesAreJapanese)
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    const auto buttons = dialog.findChildren<QAbstractButton*>();
    int choices = 0;
    for (const QAbstractButton* button : buttons) {
        if (qobject_cast<const QRadioButton*>(button) == nullptr && qobject_cast<const QCheckBox*>(button) == nullptr) {
            continue;
        }
        ++choices;
        EXPECT_TRUE(HasJapanese(button->text())) << button->text().toStdString();
    }
    // Without this the test would pass unchecked if the dialog had no radio buttons or check
    // boxes.
    EXPECT_GT(choices, 0);
}

}  // namespace
}  // namespace ruvo
