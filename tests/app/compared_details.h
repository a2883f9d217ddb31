#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <chrono>

namespace ruvo::test {

// A comparison's details compare the pair again on a thread of their own:
// the events that bring the lines in are taken until they are there.
inline void WaitForTheComparisonIn(const QWidget& details)
{
    const auto comparing = [&details] {
        const auto* note = details.findChild<QLabel*>(QStringLiteral("lines-note"));
        return note != nullptr && note->text() == QString::fromUtf8("比較しています…");
    };
    QDeadlineTimer deadline(std::chrono::seconds(60));
    while (comparing() && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

}  // namespace ruvo::test
