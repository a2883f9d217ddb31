/*
 * Holds the menus, toolbars and tool icons as constant tables and looks them up by id. Items are
 * grouped into popups and popups into menus, so an array has to stand before the one that refers
 * to it. Command numbers tie the tables together: the number in a toolbar's list is also the key
 * to its icon. A lookup that finds nothing gives a null pointer, or an empty path for an icon.
 */
#include <algorithm>
#include <iterator>

#include "resources/resource_ids.h"
#include "resources/templates.h"

namespace ruvo::res {

namespace {

constexpr MenuItem kTrayItems[] = {
    {kTrayShow, "表示"},
    {kTrayHide, "非表示"},
    {kManual, "操作マニュアル"},
    {kAppAbout, "Ｒｕｖｏについて"},
    {kSeparator, ""},
    {kAppExit, "終了"},
};
constexpr MenuPopup kTrayPopups[] = {{"アプリ", kTrayItems}};

// A tab divides the label from its shortcut, and `&` marks the access key, which differs from item
// to item within this popup. kIdOk opens the results from here but closes the window in the result
// menus, so its meaning depends on the window that receives it.
constexpr MenuItem kMainFileItems[] = {
    {kBrowse, "ファイルを開く(&O)\tCtrl+O"},
    {kAddFiles, "追加(&A)...\tCtrl+Shift+O"},
    {kCalculate, "実行(&R)\tF5"},
    {kIdOk, "結果画面(&K)"},
    {kCompare, "比較(&D)..."},
    {kSeparator, ""},
    {kAppExit, "アプリケーションの終了(&X)\tCtrl+Q"},
};
constexpr MenuItem kMainViewItems[] = {
    {kTrayHide, "タスクトレイへ格納(&T)"},
    {kClear, "クリア(&C)"},
};
constexpr MenuItem kMainSettingsItems[] = {
    {kOptions, "オプション設定(&O)"},
};
constexpr MenuItem kMainHelpItems[] = {
    {kManual, "操作マニュアル(&M)\tF1"},
    {kAppAbout, "Ｒｕｖｏについて(&A)"},
};
constexpr MenuPopup kMainPopups[] = {
    {"ファイル(&F)", kMainFileItems},
    {"表示(&V)", kMainViewItems},
    {"設定(&S)", kMainSettingsItems},
    {"ヘルプ(&H)", kMainHelpItems},
};

// Serves the comparison window's menu; the results window takes the kCountResult arrays below, so
// a change here does not reach it.
constexpr MenuItem kResultFileItems[] = {
    {kSave, "ファイルへ保存(&V)"},
    {kPrint, "印刷(&P)"},
    {kSeparator, ""},
    {kIdOk, "ダイアログを閉じる(&X)"},
};
constexpr MenuItem kResultEditItems[] = {
    {kCopyRows, "コピー(&C)\tCtrl+C"},
};
// The count's results window also previews its sheets and selects every
// row; its keys are its own.
constexpr MenuItem kCountResultFileItems[] = {
    {kSave, "ファイルへ保存(&V)\tCtrl+S"},
    {kPrint, "印刷(&P)\tCtrl+P"},
    {kPrintPreview, "印刷プレビュー(&R)..."},
    {kSeparator, ""},
    {kIdOk, "ダイアログを閉じる(&X)"},
};
constexpr MenuItem kCountResultEditItems[] = {
    {kCopyRows, "コピー(&C)\tCtrl+C"},
    {kSelectAll, "すべて選択(&A)\tCtrl+A"},
};
constexpr MenuItem kResultViewItems[] = {
    {kByExtension, "拡張子別(&E)"},
    {kShowChart, "グラフ(&G)"},
};
constexpr MenuPopup kResultPopups[] = {
    {"ファイル(&F)", kCountResultFileItems}, {"編集(&E)", kCountResultEditItems}, {"表示(&V)", kResultViewItems}};

// The comparison window's: no rows by extension to switch to, it shows them.
constexpr MenuItem kCompareViewItems[] = {
    {kShowChart, "グラフ(&G)"},
};
constexpr MenuPopup kComparePopups[] = {
    {"ファイル(&F)", kResultFileItems}, {"編集(&E)", kResultEditItems}, {"表示(&V)", kCompareViewItems}};

constexpr MenuItem kFileListItems[] = {
    {kOpenFile, "開く(&O)"},
    {kOpenFolder, "フォルダーを開く(&F)"},
    {kCopyPaths, "パスをコピー(&C)"},
    {kSeparator, ""},
    {kRemoveFiles, "削除(&D)\tDelete"},
};
constexpr MenuPopup kFileListPopups[] = {{"ファイル一覧", kFileListItems}};

constexpr MenuTemplate kMenus[] = {
    {kTrayMenu, kTrayPopups},
    {kMainMenu, kMainPopups},
    {kResultMenu, kResultPopups},
    {kCompareMenu, kComparePopups},
    {kFileListMenu, kFileListPopups},
};

// A command listed here needs a row in kToolIcons, else ToolIconPath gives it an empty path.
constexpr int kMainToolbarCommands[] = {kBrowse, kCalculate, kIdOk, kCompare, kClear, kAppAbout};
constexpr int kResultToolbarCommands[] = {kSave, kPrint};

constexpr ToolbarTemplate kToolbars[] = {
    {kMainToolbar, kMainToolbarCommands},
    {kResultToolbar, kResultToolbarCommands},
};

struct ToolIcon {
    int id;
    std::string_view path;
};
constexpr ToolIcon kToolIcons[] = {
    {kBrowse, ":/ruvo/tool-open.svg"},      {kCalculate, ":/ruvo/tool-calculate.svg"},
    {kIdOk, ":/ruvo/tool-results.svg"},     {kCompare, ":/ruvo/tool-compare.svg"},
    {kClear, ":/ruvo/tool-clear.svg"},      {kAppAbout, ":/ruvo/tool-about.svg"},
    {kSave, ":/ruvo/tool-save.svg"},        {kPrint, ":/ruvo/tool-print.svg"},
};

// Works for any array whose entries have an `id`. The first match wins, so a repeated id would
// hide the later entry. The pointer refers into the table itself, which lasts as long as the
// program.
template <class Table>
const auto* FindById(const Table& table, int id)
{
    const auto found = std::find_if(std::begin(table), std::end(table), [id](const auto& entry) { return entry.id == id; });
    return found == std::end(table) ? nullptr : &*found;
}

}  // namespace

const MenuTemplate* FindMenu(int id) { return FindById(kMenus, id); }

const ToolbarTemplate* FindToolbar(int id) { return FindById(kToolbars, id); }

std::string_view ToolIconPath(int command)
{
    // kSave finds ":/ruvo/tool-save.svg"; kAddFiles, which is on neither toolbar, finds no row and
    // gives an empty view.
    const ToolIcon* icon = FindById(kToolIcons, command);
    return icon == nullptr ? std::string_view() : icon->path;
}

}  // namespace ruvo::res
