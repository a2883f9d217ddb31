#pragma once

#include <QDialog>
#include <QEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindow>

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "resources/templates.h"
#include "ui/window_builder.h"

namespace ruvo {

// Hands each new size of the widget it watches to `onSize`.
class ResizeRelay : public QObject {
public:
    ResizeRelay(QWidget* watched, std::function<void(QSize)> onSize) : QObject(watched), onSize_(std::move(onSize))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) onSize_(static_cast<QResizeEvent*>(event)->size());
        return false;
    }

private:
    std::function<void(QSize)> onSize_;
};

// What every window made from a template shares: it is built from its
// template, each button, menu item and toolbar button sends its command
// number to Dispatch, which finds the handler in the window's one routing
// table (`Window::Routes()`), and a sizeable window lays its controls out in
// `Window::OnSize` whenever its client changes size.
template <class Window>
class TemplateWindow : public QDialog {
public:
    using Handler = void (Window::*)();
    using RouteTable = std::map<int, Handler>;

    // False for a number the window has no handler for. A window may refuse
    // a command for the time being (`Window::Refuses`): it is then taken and
    // dropped, never kept for later.
    bool Dispatch(int command)
    {
        if constexpr (requires(const Window& window) { window.Refuses(command); }) {
            if (static_cast<const Window*>(this)->Refuses(command)) return true;
        }
        const RouteTable& routes = Window::Routes();
        const auto route = routes.find(command);
        if (route == routes.end()) return false;
        (static_cast<Window*>(this)->*(route->second))();
        return true;
    }

protected:
    explicit TemplateWindow(QWidget* parent, Qt::WindowFlags flags = {}) : QDialog(parent, flags) {}

    void BuildFixed(int dialog) { controls_ = BuildFixedDialog(*res::FindDialog(dialog), *this, Dispatcher()); }

    void BuildSizeable(int dialog, int toolbar, const std::vector<const char*>& toolTips)
    {
        SizeableWindow built = BuildSizeableDialog(*res::FindDialog(dialog), *res::FindToolbar(toolbar), toolTips,
                                                   *this, Dispatcher(), menuActions_);
        client_ = built.client;
        controls_ = std::move(built.controls);
        toolBar_ = built.toolBar;
        new ResizeRelay(client_, [this](QSize size) { static_cast<Window*>(this)->OnSize(size.width(), size.height()); });
    }

    // Owned, so that it never outlives what it shows, yet stacked on its
    // own like any other window, not held above its owner.
    void StandAlone() { standsAlone_ = true; }

    void showEvent(QShowEvent* event) override
    {
        // Before the window reaches the screen, which is when the owner
        // would become its transient parent for the window manager.
        if (standsAlone_ && windowHandle() != nullptr) windowHandle()->setTransientParent(nullptr);
        QDialog::showEvent(event);
    }

    CommandDispatch Dispatcher()
    {
        return [this](int command) { Dispatch(command); };
    }

    QWidget* Control(int id) const { return controls_.Control(id); }
    template <class Widget>
    Widget* Get(int id) const
    {
        return controls_.Get<Widget>(id);
    }
    const DialogUnits& Units() const { return controls_.Units(); }

    TemplateControls controls_;
    CommandActions menuActions_;
    QWidget* client_ = nullptr;
    QToolBar* toolBar_ = nullptr;

private:
    bool standsAlone_ = false;
};

}  // namespace ruvo
