/*
 * Checks ElidedPath at widths measured with the application's own font, so that no expectation
 * depends on one font's pixel sizes. The widths shrink step by step: the full text fits, then part
 * of the folders has to go, then even the file name is too long.
 */
#include "ui/elided_path_delegate.h"

#include <QApplication>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace ruvo {
namespace {

struct ElisionCase {
    const char* label;
    QString path;
    QString widthOf;  // the text whose width is given
    QString shown;
};

TEST(ElidedPathTest, TheFileNameStaysWholeWhileItFits)
{
    const QFontMetrics metrics(QApplication::font());
    const QString path = QStringLiteral("/usr/include/x86_64-linux-gnu/qt6/QtWidgets/qabstractitemview.h");
    const std::vector<ElisionCase> cases = {
        {"fits", path, path, path},
        {"no folder", QStringLiteral("qabstractitemview.h"), QStringLiteral("qabstractitemview.h"),
         QStringLiteral("qabstractitemview.h")},
    };
    for (const ElisionCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ElidedPath(c.path, metrics, metrics.horizontalAdvance(c.widthOf)), c.shown);
    }
    // One pixel less than the whole path needs, then just enough for one short form. The exact
    // text is left open; the start, the ellipsis (U+2026), the whole file name and the width limit
    // are what count.
    for (const int width : {metrics.horizontalAdvance(path) - 1, metrics.horizontalAdvance(QStringLiteral("/usr/…/qabstractitemview.h"))}) {
        SCOPED_TRACE(width);
        const QString shown = ElidedPath(path, metrics, width);
        EXPECT_TRUE(shown.endsWith(QStringLiteral("/qabstractitemview.h"))) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("/u"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
        EXPECT_LE(metrics.horizontalAdvance(shown), width);
    }
    // Too narrow for the name: the name loses its middle, never its end.
    const int narrow = metrics.horizontalAdvance(QStringLiteral("qabst…iew.h"));
    const QString shown = ElidedPath(path, metrics, narrow);
    // The path begins with a slash, so a leading q means that no folder is left in front of the
    // name.
    EXPECT_TRUE(shown.startsWith('q')) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith('h')) << shown.toStdString();
    EXPECT_LE(metrics.horizontalAdvance(shown), narrow);
}

}  // namespace
}  // namespace ruvo
