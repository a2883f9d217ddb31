// Window tests run without a display: Qt's offscreen platform, the
// program's own font set-up and its Japanese Qt texts.

#include <QApplication>

#include <gtest/gtest.h>

#include "ui/translations/japanese_translations.h"
#include "ui/window_builder.h"

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ruvo::InstallJapaneseTranslations();
    ruvo::InstallTemplateFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
