/*
 * Remembers the order in which windows became active and uses it to put them away and bring them
 * back. HideAll records each window's geometry in stacking order before hiding, and ShowAll
 * replays that record from the bottom up, then forgets it. Windows are held by QPointer, so one
 * destroyed in between reads as null and is skipped.
 */
#include "app/tray_windows.h"

#include <algorithm>

namespace ruvo {

void TrayWindows::Activated(QWidget* window)
{
    // Taking out the window's earlier entry keeps it listed once, at its latest place; entries of
    // destroyed windows go too.
    activations_.erase(std::remove_if(activations_.begin(), activations_.end(),
                                      [window](const QPointer<QWidget>& seen) { return !seen || seen == window; }),
                       activations_.end());
    activations_.emplace_back(window);
}

std::vector<QWidget*> TrayWindows::InStackingOrder(const std::vector<QWidget*>& windows) const
{
    std::vector<QWidget*> ordered;
    const auto wasActive = [this](QWidget* window) {
        return std::find(activations_.begin(), activations_.end(), window) != activations_.end();
    };
    for (QWidget* window : windows) {
        if (!wasActive(window)) ordered.push_back(window);
    }
    for (const QPointer<QWidget>& window : activations_) {
        if (window && std::find(windows.begin(), windows.end(), window) != windows.end()) ordered.push_back(window);
    }
    return ordered;
}

void TrayWindows::HideAll(const std::vector<QWidget*>& windows)
{
    hidden_.clear();
    // The record is complete before the first hide, because hiding the active window can activate
    // another and so change activations_.
    for (QWidget* window : InStackingOrder(windows)) hidden_.push_back({window, window->saveGeometry()});
    for (QWidget* window : windows) window->hide();
}

void TrayWindows::ShowAll()
{
    QWidget* top = nullptr;
    for (const Hidden& hidden : hidden_) {
        if (!hidden.window) continue;
        // A window shown again may be placed anew by the window manager; a
        // geometry set by the program is kept.
        hidden.window->restoreGeometry(hidden.geometry);
        hidden.window->showNormal();
        hidden.window->raise();
        top = hidden.window;
    }
    hidden_.clear();
    if (top != nullptr) top->activateWindow();
}

}  // namespace ruvo
