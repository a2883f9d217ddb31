/*
 * Tracks windows through QPointer lists, whose entries turn null when Qt destroys a window;
 * reading skips the nulls and the next addition erases them.
 */
#include "app/open_windows.h"

#include <algorithm>

namespace ruvo {

void OpenWindows::Add(Windows& windows, QWidget* window)
{
    // Destroyed windows leave null pointers behind; drop them as we go.
    windows.erase(std::remove(windows.begin(), windows.end(), nullptr), windows.end());
    windows.emplace_back(window);
}

std::vector<QWidget*> OpenWindows::Live(const Windows& windows)
{
    std::vector<QWidget*> live;
    for (const QPointer<QWidget>& window : windows) {
        if (window) live.push_back(window);
    }
    return live;
}

QWidget* OpenWindows::NewestResults() const
{
    const std::vector<QWidget*> live = Results();
    return live.empty() ? nullptr : live.back();
}

QPoint CascadeBelow(const QRect& newest, const QSize& size, const QRect& screen, int step)
{
    const QRect next(newest.topLeft() + QPoint(step, step), size);
    // With step 20, an 800 wide window after one at x 1200 would reach 2020 on a 1920 wide screen,
    // so it goes to the top left.
    return screen.contains(next) ? next.topLeft() : screen.topLeft();
}

void OpenWindows::CloseAll()
{
    // Walks a copy, so lists changed during close() do not upset the loop.
    for (QWidget* window : Details()) window->close();
    for (QWidget* window : Results()) window->close();
}

}  // namespace ruvo
