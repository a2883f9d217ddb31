#pragma once

#include <QSystemTrayIcon>

#include <functional>
#include <memory>

class QMenu;

namespace ruvo {

enum class TrayClick { Left, Right, Other };

// The program's icon in the desktop's notification area.
class TrayHost {
public:
    virtual ~TrayHost() = default;
    // False on a desktop without a notification area.
    virtual bool IsAvailable() const = 0;
    virtual void Add(std::function<void(TrayClick)> onClick) = 0;
    virtual void Remove() = 0;
    // Opens `menu` at the mouse pointer.
    virtual void PopUp(QMenu& menu) = 0;
};

// The icon through QSystemTrayIcon, icon 128 with the tip "Ｒｕｖｏ".
class QtTrayHost : public TrayHost {
public:
    bool IsAvailable() const override;
    void Add(std::function<void(TrayClick)> onClick) override;
    void Remove() override;
    void PopUp(QMenu& menu) override;

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
};

}  // namespace ruvo
