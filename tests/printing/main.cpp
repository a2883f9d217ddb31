#include <QApplication>

#include <gtest/gtest.h>

#include "platform/qt/window_builder.h"

// Printing to a file still needs an application and the program's font,
// and never a display.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ruvo::InstallTemplateFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
