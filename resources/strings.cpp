/*
 * Keeps the program's short texts in one table and finds them by number. The numbers are written
 * out here, so a text is reached only while its number agrees with the one the caller passes.
 */
#include <algorithm>
#include <iterator>

#include "resources/templates.h"

namespace ruvo::res {

namespace {

struct StringEntry {
    int id;
    std::string_view text;
};

// The narrow column headings are written in half-width katakana on purpose.
constexpr StringEntry kStrings[] = {
    {1, "結果画面を表示。"},
    {101, "Ruvoのﾊﾞｰｼﾞｮﾝ情報(&A)..."},
    {102, "ファイル名"},
    {103, "ｿｰｽ"},
    {104, "ｺﾒﾝﾄ"},
    {105, "空白"},
    {106, "全体"},
    {107, "割合"},
    {120, "拡張子"},
    {121, "ﾌｧｲﾙ数"},
    {122, "合計"},
    {125, "結果"},
    {123, "言語・拡張子"},
    {1001, "ファイルを開きます。"},
    {1002, "ファイルへ保存します。"},
    {1007, "アプリケーションを表示します"},
    {1008, "アプリケーションを非表示にします"},
    {1009, "データをクリアします。"},
    {1010, "リストビューのデータを印刷をします。"},
    {1041, "拡張子ごとの集計と、ファイルごとの一覧を切り替えます。"},
    {1042, "選んだ行をタブ区切りでコピーします。"},
    {1057, "印刷される形で一覧を表示します。"},
    {1058, "すべての行を選びます。"},
    {1014, "計算処理を行います。"},
    {1023, "二つの版を比較します。"},
    {32771, "アプリケーションを終了します。"},
    {57664, "Ruvoのバージョン情報を表示します"},
    {57665, "Ruvoを終了します"},
};

}  // namespace

// An unknown id gives an empty view, not an error; 122 gives "合計". The view points at a string
// literal, so it stays valid for the whole run.
std::string_view LoadString(int id)
{
    const auto found =
        std::find_if(std::begin(kStrings), std::end(kStrings), [id](const StringEntry& entry) { return entry.id == id; });
    return found == std::end(kStrings) ? std::string_view() : found->text;
}

std::string_view AppIconPath() { return ":/ruvo/app.svg"; }

}  // namespace ruvo::res
