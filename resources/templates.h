#pragma once

#include <span>
#include <string_view>

namespace ruvo::res {

// What a control of a dialog template is. Positions are in dialog units.
enum class ControlKind {
    DefaultButton,
    Button,
    ListBox,       // unsorted, notifying, both scroll bars, border
    ListView,      // report view, selection always shown, border
    ProgressBar,   // smooth, border, range 0..100
    TextLeft,
    TextCentred,
    Icon,          // shows icon 128
    GroupBox,
    RadioFirst,    // automatic radio button that starts a group
    Radio,         // automatic radio button in the group above
    ReadOnlyEdit,  // border, automatic horizontal scroll
    Edit,          // border, automatic horizontal scroll
    CheckBox,      // automatic check box
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    std::string_view text;  // UTF-8
    int x, y, width, height;
};

struct DialogTemplate {
    int id;
    std::string_view caption;
    int width, height;
    bool sizeable;  // thick frame with minimise and maximise boxes
    int menu;       // 0: none
    std::span<const ControlTemplate> controls;
};

inline constexpr int kSeparator = 0;

struct MenuItem {
    int command;  // kSeparator for a separator line
    std::string_view text;
};

struct MenuPopup {
    std::string_view text;
    std::span<const MenuItem> items;
};

struct MenuTemplate {
    int id;
    std::span<const MenuPopup> popups;
};

struct ToolbarTemplate {
    int id;
    std::span<const int> commands;  // each drawn by ToolIconPath(command), 16 x 15
};

// The font every template is laid out in.
inline constexpr std::string_view kTemplateFontName = "ＭＳ Ｐゴシック";
inline constexpr int kTemplateFontPoints = 9;

// nullptr when no resource has that number.
const DialogTemplate* FindDialog(int id);
const MenuTemplate* FindMenu(int id);
const ToolbarTemplate* FindToolbar(int id);
// The string table; empty for a number it does not hold.
std::string_view LoadString(int id);

// The about box's contact address and home page: build settings.
std::string_view ContactMailAddress();
std::string_view HomePageAddress();

// Qt resource paths of the vector drawings: icon 128, and a toolbar
// button's for `command` (empty for a command without one).
std::string_view AppIconPath();
std::string_view ToolIconPath(int command);

}  // namespace ruvo::res
