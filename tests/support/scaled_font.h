#pragma once

#include <QApplication>
#include <QFont>

namespace ruvo::test {

// The font windows are built in, scaled while this lives.
class ScaledApplicationFont {
public:
    explicit ScaledApplicationFont(double scale)
    {
        QFont font = saved_;
        font.setPointSizeF(saved_.pointSizeF() * scale);
        QApplication::setFont(font);
    }
    ~ScaledApplicationFont() { QApplication::setFont(saved_); }
    ScaledApplicationFont(const ScaledApplicationFont&) = delete;
    ScaledApplicationFont& operator=(const ScaledApplicationFont&) = delete;

private:
    const QFont saved_ = QApplication::font();
};

}  // namespace ruvo::test
