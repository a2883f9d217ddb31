#pragma once

#include <functional>
#include <vector>

#include "ui/tray_host.h"

class QMenu;

namespace ruvo::test {

// The notification area as a test wants it; clicks come from the test.
struct FakeTray : TrayHost {
    bool available = true;
    int added = 0;
    int removed = 0;
    std::function<void(TrayClick)> click;
    std::vector<QMenu*> popUps;

    bool IsAvailable() const override { return available; }
    void Add(std::function<void(TrayClick)> onClick) override
    {
        ++added;
        click = std::move(onClick);
    }
    void Remove() override { ++removed; }
    void PopUp(QMenu& menu) override { popUps.push_back(&menu); }
};

}  // namespace ruvo::test
