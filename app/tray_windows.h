#pragma once

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace ruvo {

// Hides the program's windows in the tray and brings them back where they
// were: each at its place and size, stacked as before, the one that was
// active last on top.
class TrayWindows {
public:
    // Called whenever one of the program's windows becomes active.
    void Activated(QWidget* window);
    // Hides `windows` in the given order.
    void HideAll(const std::vector<QWidget*>& windows);
    // Shows the windows hidden last, lowest first.
    void ShowAll();

private:
    struct Hidden {
        QPointer<QWidget> window;
        QByteArray geometry;
    };
    // Lowest first: windows never active keep their given order below the
    // others, then the others in the order they were last active.
    std::vector<QWidget*> InStackingOrder(const std::vector<QWidget*>& windows) const;

    std::vector<QPointer<QWidget>> activations_;  // least recent first
    std::vector<Hidden> hidden_;                  // lowest first
};

}  // namespace ruvo
