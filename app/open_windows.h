#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

namespace ruvo {

// Every open results and details window. A window leaves the list when it
// is destroyed, so closing one forgets only that one.
class OpenWindows {
public:
    void AddResults(QWidget* window) { Add(results_, window); }
    void AddDetails(QWidget* window) { Add(details_, window); }
    std::vector<QWidget*> Results() const { return Live(results_); }
    std::vector<QWidget*> Details() const { return Live(details_); }
    // The newest results window still open, or null.
    QWidget* NewestResults() const;
    void CloseAll();

private:
    using Windows = std::vector<QPointer<QWidget>>;
    static void Add(Windows& windows, QWidget* window);
    static std::vector<QWidget*> Live(const Windows& windows);

    Windows results_;
    Windows details_;
};

// Where a new window of `size` (frame included) opens so that it does not
// hide the newest one exactly: `step` lower and to the right, or back at
// the screen's top left when it would not fit on the screen that way.
QPoint CascadeBelow(const QRect& newest, const QSize& size, const QRect& screen, int step);

}  // namespace ruvo
