/*
 * Describes the dialogs as constant tables and finds one by its id. A control row gives its
 * number, kind, text, left, top, width and height, and a dialog row gathers such an array with the
 * dialog's title, size and menu. Positions are fixed numbers, so moving or adding a control can
 * mean shifting its neighbours and enlarging the dialog row as well. The order of rows matters
 * too, because Tab follows it. The contact addresses come from build macros and serve both the
 * about box and the two accessors at the end.
 */
#include "resources/templates.h"

#include <algorithm>
#include <iterator>

#include "resources/resource_ids.h"

namespace ruvo::res {

namespace {

using K = ControlKind;

// RUVO_VERSION must be a string literal, since it is joined to the text before it at compile time.
// The version and the name are centred on the dialog's middle: 78 + 50 / 2 and 94 + 18 / 2 both
// give 103, half of the width 206. The two addresses are buttons with numbers of their own so that
// code can tell them apart, while the plain texts share kStatic.
constexpr ControlTemplate kAboutControls[] = {
    {kStatic, K::Icon, "", 11, 11, 20, 20},
    {kStatic, K::TextCentred, "Version " RUVO_VERSION, 78, 32, 50, 8},
    {kStatic, K::TextCentred, "Copyright (C) 2026 Ruvo project", 47, 51, 111, 8},
    {kIdOk, K::DefaultButton, "OK", 145, 11, 50, 14},
    {kStatic, K::TextCentred, "Ｒｕｖｏ", 94, 16, 18, 8},
    {kStatic, K::TextLeft, "Mail :", 23, 65, 35, 8},
    {kStatic, K::TextCentred, "HomePage :", 23, 79, 35, 8},
    // Placeholders until the addresses come from the build.
    {kMailLink, K::Button, RUVO_CONTACT_MAIL, 60, 63, 122, 11},
    {kHomePageLink, K::Button, RUVO_HOME_PAGE, 60, 79, 122, 11},
};

// The list fills the left side from 0 to 193 and the buttons stand in a column at 194, where 194 +
// 40 reaches the dialog's width of 234. The lower buttons are 18 apart, from 133 to 205, and the
// last ends at 205 + 14 = 219, level with the list's bottom at 20 + 199. The progress bar below
// takes the full width and ends at 220 + 15 = 235, the dialog's height. No control uses the top 20
// units.
constexpr ControlTemplate kMainControls[] = {
    {kIdOk, K::DefaultButton, "結果(&R)", 194, 187, 40, 14},
    {kIdCancel, K::Button, "終了(&X)", 194, 205, 40, 14},
    {kBrowse, K::Button, "参照(&B)...", 194, 20, 40, 14},
    {kFileList, K::ListBox, "", 0, 20, 193, 199},
    {kClear, K::Button, "クリア(&L)", 194, 169, 40, 14},
    {kCalculate, K::Button, "計算(&C)", 194, 151, 40, 14},
    {kProgress, K::ProgressBar, "", 0, 220, 234, 15},
    {kStopCount, K::Button, "中止(&A)", 194, 133, 40, 14},
};

// The default button is the save button here, not kIdOk, which closes the window. The list ends at
// 20 + 170 = 190 and the buttons stand in a row under it at 193, ending at 207, the dialog's
// height. They are placed from the right edge, where 255 + 32 = 287 is the full width; a wider
// button therefore needs those to its left moved.
constexpr ControlTemplate kResultControls[] = {
    {kSave, K::DefaultButton, "保存", 220, 193, 32, 14},
    {kIdOk, K::Button, "閉じる", 255, 193, 32, 14},
    {kResultList, K::ListView, "", 0, 20, 287, 170},
    {kPrint, K::Button, "印刷", 184, 193, 32, 14},
    {kByExtension, K::Button, "拡張子別", 134, 193, 40, 14},
    {kShowChart, K::Button, "グラフ", 94, 193, 36, 14},
};

// The whole manual is laid out by hand, one row of this table for each line of text. Section
// headings start at 19, entries at 28, and explanations further right. Lines are 8 high and mostly
// 11 to 13 apart, so a line put in the middle pushes down every row after it, and the height of
// 1024 in kDialogs must grow by as much. The longest lines end at 28 + 280 = 308, just inside the
// width of 311. The texts repeat button labels, menu names and shortcuts, such as F5 and Ctrl+Q,
// which must be changed here when they change in menus.cpp.
constexpr ControlTemplate kManualControls[] = {
    {kIdOk, K::DefaultButton, "OK", 250, 12, 50, 14},
    {kStatic, K::Icon, "", 11, 11, 20, 20},
    {kStatic, K::TextCentred, "Ｒｕｖｏ操作マニュアル", 124, 16, 63, 8},
    {kStatic, K::TextLeft, "メイン画面について", 19, 48, 56, 8},
    {kStatic, K::TextLeft, "参照ボタン", 28, 63, 35, 8},
    {kStatic, K::TextLeft, "ソースファイルを開きます。また、ファイルの複数指定が可能となっています。", 66, 63, 222, 8},
    {kStatic, K::TextLeft, "クリアボタン", 28, 74, 35, 8},
    {kStatic, K::TextLeft, "参照したファイルをすべてクリアします。", 66, 74, 115, 8},
    {kStatic, K::TextLeft, "結果ボタン", 28, 85, 35, 8},
    {kStatic, K::TextLeft, "参照したファイルの結果を表示します。結果画面については以下に記します。", 66, 85, 222, 8},
    {kStatic, K::TextLeft, "終了ボタン", 28, 96, 35, 8},
    {kStatic, K::TextLeft, "Ｒｕｖｏを終了します。", 66, 96, 60, 8},
    {kStatic, K::TextLeft, "一覧に表示されたファイル名をダブルクリックするとソースファイルが表示されます。", 28, 108, 240,
     8},
    {kStatic, K::TextLeft, "画面を最小化するとタスクトレイへ常駐するようになっています。", 28, 120, 182, 8},
    {kStatic, K::TextLeft, "結果画面について", 19, 132, 54, 8},
    {kStatic, K::TextLeft, "印刷ボタン", 28, 145, 35, 8},
    {kStatic, K::TextLeft, "表示された結果の一覧を印刷します。", 66, 145, 110, 8},
    {kStatic, K::TextLeft, "保存ボタン", 28, 156, 35, 8},
    {kStatic, K::TextLeft, "表示された結果の一覧を保存します。", 66, 156, 110, 8},
    {kStatic, K::TextLeft, "保存形式はtxt、csv、xls、jsonが指定可能となっています。", 66, 167, 175, 8},
    {kStatic, K::TextLeft, "jsonにはruvo-countと同じ形式で、合計と計数規則も保存されます。", 66, 178, 205, 8},
    {kStatic, K::TextLeft, "閉じるボタン", 28, 190, 35, 8},
    {kStatic, K::TextLeft, "結果画面を閉じます。", 66, 190, 64, 8},
    {kStatic, K::TextLeft, "一覧に表示されたファイル名をダブルクリックすると各行数の詳細が表示されます。", 28, 202, 239,
     8},
    {kStatic, K::TextLeft, "詳細画面の下には、ファイルの各行が行番号と数え方（S ソース、C コメント、SC 両方、B 空白）とともに表示されます。", 28, 213, 280, 8},
    {kStatic, K::TextLeft, "Ctrl+Fで行を検索し（F3で次、Shift+F3で前）、CとSで次のコメント行とソース行へ移ります。", 28, 224, 260, 8},
    {kStatic, K::TextLeft, "一覧の下の合計行は、全ファイルの行数の合計とコメントの割合を表示します。", 28, 236, 232, 8},
    {kStatic, K::TextLeft, "拡張子別ボタンで、言語・拡張子ごとの合計の表示とファイルの一覧を切り替えます。", 28, 248, 250, 8},
    {kStatic, K::TextLeft, "見出しをクリックするとその列で並べ替え、もう一度クリックすると逆順になります。", 28, 260, 250, 8},
    {kStatic, K::TextLeft, "Ctrl+Cで選んだ行を、表計算ソフトに貼り付けられるタブ区切りの数値でコピーします。", 28, 272, 255, 8},
    {kStatic, K::TextLeft, "※　メニューも各画面のボタンと同様の動作となります。", 19, 284, 160, 8},
    {kStatic, K::TextLeft, "計数規則について", 19, 297, 54, 8},
    {kStatic, K::TextLeft, "設定メニューのオプション設定で、行の数え方を選べます。", 28, 310, 170, 8},
    {kStatic, K::TextLeft, "標準", 28, 322, 35, 8},
    {kStatic, K::TextLeft, "既定の数え方で、各言語の規則どおりに数えます。互換と違う点は次のとおりです。", 66, 322, 230, 8},
    {kStatic, K::TextLeft, "・空白で字句が分かれます（a / *p は割り算で、コメントではありません）。", 66, 333, 212, 8},
    {kStatic, K::TextLeft, "・コメントの中の引用符はコメントの一部です（/* don't */ は */ で閉じます）。", 66, 344, 224, 8},
    {kStatic, K::TextLeft, "・文字列と文字定数の中では、\\（バックスラッシュ）が次の文字をエスケープします。", 66, 355, 240, 8},
    {kStatic, K::TextLeft, "・行はどれほど長くても1行と数えます。", 66, 366, 115, 8},
    {kStatic, K::TextLeft, "・C++ の生文字列と桁区切り、Java のテキストブロックを正しく読みます。", 66, 377, 212, 8},
    {kStatic, K::TextLeft, "・.cc .cxx .c++ .hpp .hh .hxx .h++ .inl .ipp .tpp .xhtml も数えます。", 66, 388, 205, 8},
    {kStatic, K::TextLeft, "・JavaScript、Python、Go、Rust、SQL、シェルなど44の言語も、それぞれの規則で数えます。", 66, 399, 240, 8},
    {kStatic, K::TextLeft, "　拡張子のないファイルも、1行目の #! が示す言語で数えます（一覧は ruvo-count --languages）。", 66, 410, 240, 8},
    {kStatic, K::TextLeft, "互換", 28, 422, 35, 8},
    {kStatic, K::TextLeft, "元のツールと同じ数え方です。以前の結果と比べるときに使います。", 66, 422, 196, 8},
    {kStatic, K::TextLeft, "フォルダーの検索について", 19, 435, 75, 8},
    {kStatic, K::TextLeft, "設定メニューのオプション設定で、フォルダーを検索するときに除外するものを選べます。", 28, 448, 270,
     8},
    {kStatic, K::TextLeft, "除外するフォルダー名", 28, 460, 100, 8},
    {kStatic, K::TextLeft, "この名前のフォルダーの中は検索しません。既定は .git .svn .hg CVS です。", 40, 471, 258, 8},
    {kStatic, K::TextLeft, "除外するファイル名のパターン", 28, 483, 100, 8},
    {kStatic, K::TextLeft, "名前か、選んだフォルダーからのパスが合うものを除外します（例: *_test.c gen/*）。", 40, 494, 258,
     8},
    {kStatic, K::TextLeft, "Gitで管理されているファイルだけ数える", 28, 506, 130, 8},
    {kStatic, K::TextLeft, "Git が管理するファイルと、無視されない新しいファイルだけを数えます。", 40, 517, 258, 8},
    {kStatic, K::TextLeft, "Git のリポジトリーの外のフォルダーでは、その理由を示します。", 40, 528, 258, 8},
    {kStatic, K::TextLeft, "比較でも、旧と新のフォルダーを同じ除外のとおりに検索します。", 28, 539, 200, 8},
    {kStatic, K::TextLeft, "※　どれも空白で区切って複数指定できます。ファイル参照で選んだファイルは除外しません。", 19, 551,
     279, 8},
    {kStatic, K::TextLeft, "比較について", 19, 564, 40, 8},
    {kStatic, K::TextLeft, "ファイルメニューの比較...で旧と新のフォルダーを選ぶと、二つの版を比較します。", 28, 577, 240, 8},
    {kStatic, K::TextLeft, "ファイルごとの状態と、追加・変更・削除されたソース行とコメント行の数を表示します。", 28, 588, 262,
     8},
    {kStatic, K::TextLeft, "比較結果の画面では、保存（csv、xls、txt、json）と印刷ができます。", 28, 599, 210, 8},
    {kStatic, K::TextLeft, "結果画面と同じく、見出しのクリックで並べ替え、Ctrl+Cで選んだ行をコピーできます。", 28, 610, 250, 8},
    {kStatic, K::TextLeft, "ruvo --compare 旧 新 で起動しても比較します。", 28, 621, 150, 8},
    {kStatic, K::TextLeft, "ファイルの行をダブルクリックすると、新の各行に追加・変更の印と数え方が付き、", 28, 632, 250, 8},
    {kStatic, K::TextLeft, "削除された旧の行も、あった場所に並べて表示されます。", 28, 643, 160, 8},
    {kStatic, K::TextLeft, "どの詳細画面でも、行の中のコメントの部分はコメントの色で示されます。", 28, 654, 210, 8},
    {kStatic, K::TextLeft, "グラフについて", 19, 667, 50, 8},
    {kStatic, K::TextLeft, "結果画面と比較結果の画面のグラフボタンで、一覧の代わりにグラフを表示します。", 28, 680, 245, 8},
    {kStatic, K::TextLeft, "言語ごと（互換と比較は拡張子ごと）の各行数（比較では追加・変更・削除）を", 28, 691, 245, 8},
    {kStatic, K::TextLeft, "積み上げた棒と、コメントの割合（0-10%、10-20%、…、90-100%）ごとのファイル数を描きます。", 28,
     702, 280, 8},
    {kStatic, K::TextLeft, "棒にマウスを置くとその値を表示し、凡例にはそれぞれの合計を示します。", 28, 713, 220, 8},
    {kStatic, K::TextLeft, "グラフの表示中は、保存でPNGかSVGの画像に保存し、印刷でグラフを印刷します。", 28, 724, 245, 8},
    {kStatic, K::TextLeft, "計算とオプション設定について", 19, 737, 90, 8},
    {kStatic, K::TextLeft, "計算ボタン", 28, 750, 35, 8},
    {kStatic, K::TextLeft, "一覧のファイルの行数を数えます。終わると結果ボタンで結果を表示できます。", 66, 750, 222, 8},
    {kStatic, K::TextLeft, "ファイルやフォルダーは、メイン画面へドラッグ＆ドロップしても一覧に入ります。", 28, 761, 250, 8},
    {kStatic, K::TextLeft, "設定メニューのオプション設定では、次のものを選べます。", 28, 772, 170, 8},
    {kStatic, K::TextLeft, "ファイル名表示方法", 28, 783, 60, 8},
    {kStatic, K::TextLeft, "一覧にフルパスを表示するか、ファイル名だけを表示するかを選びます。", 100, 783, 200, 8},
    {kStatic, K::TextLeft, "参照方法", 28, 794, 60, 8},
    {kStatic, K::TextLeft, "フォルダ参照では、選んだフォルダーの中のファイルをすべて一覧に入れます。", 100, 794, 205, 8},
    {kStatic, K::TextLeft, "計数規則、フォルダーの検索", 28, 805, 70, 8},
    {kStatic, K::TextLeft, "上の「計数規則について」「フォルダーの検索について」のとおりです。", 100, 805, 200, 8},
    {kStatic, K::TextLeft, "結果画面の印刷と操作", 19, 818, 70, 8},
    {kStatic, K::TextLeft, "印刷プレビュー...で、印刷される形を画面で確かめてから印刷できます。", 28, 831, 230, 8},
    {kStatic, K::TextLeft, "印刷では選んだページと部数を印刷し、各ページの下にページ番号と日付、最後に合計行を印刷します。", 28, 842, 280, 8},
    {kStatic, K::TextLeft, "ファイルは選んだフォルダーからのパスで印刷し、列に入らない名前は途中を省きます。", 28, 853, 260, 8},
    {kStatic, K::TextLeft, "Ctrl+Sで保存、Ctrl+Pで印刷、Ctrl+Aですべての行を選びます。", 28, 864, 200, 8},
    {kStatic, K::TextLeft, "列の幅は見出しの境目をドラッグして変えられます。結果画面の大きさは次回も使われます。", 28, 875, 270, 8},
    {kStatic, K::TextLeft, "メイン画面の操作について", 19, 888, 80, 8},
    {kStatic, K::TextLeft, "ファイルメニューの追加...で、一覧のあとにファイルかフォルダーを加えます。同じファイルは二度加えません。", 28, 901, 280, 8},
    {kStatic, K::TextLeft, "一覧は Shift や Ctrl を押しながら複数選べます。Delete キーで選んだファイルを一覧から外します。", 28, 912, 280, 8},
    {kStatic, K::TextLeft, "一覧を右クリックすると、開く、フォルダーを開く、パスをコピー、削除を選べます。", 28, 923, 250, 8},
    {kStatic, K::TextLeft, "中止ボタンか Esc キーで計算を止めます。それまでに計算した結果は残ります。", 28, 934, 250, 8},
    {kStatic, K::TextLeft, "読み込めないファイルと計算しない種類のファイルは、計算の終わりにまとめて理由とともに示します。", 28, 945, 280, 8},
    {kStatic, K::TextLeft, "キー: Ctrl+O 参照、Ctrl+Shift+O 追加、F5 計算、F1 操作マニュアル、Ctrl+Q 終了。", 28, 956, 250, 8},
    {kStatic, K::TextLeft, "画面の位置と大きさ、最後に参照したフォルダーは、次に起動したときも使います。", 28, 967, 250, 8},
    {kStatic, K::TextLeft, "ご質問は Ruvo プロジェクトまでお寄せください。", 74, 987, 163, 8},
    {kStatic, K::TextLeft, "Ruvo プロジェクト", 239, 1004, 61, 8},
};

// Boxes 1015 to 1020 hold the name, then source, comment, blank and total lines, then the comment
// share. Each label stands 10 above its box, and the three columns are 51 apart: a box of 48 and a
// gap of 3. The numbers 1016 to 1020 also belong to controls of the main and options dialogs, so a
// box has to be looked up within its own dialog.
constexpr ControlTemplate kDetailControls[] = {
    {kIdOk, K::DefaultButton, "OK", 68, 94, 50, 14},
    {1015, K::ReadOnlyEdit, "", 7, 17, 173, 15},
    {kStatic, K::TextLeft, "ソース名", 7, 7, 27, 8},
    {1016, K::ReadOnlyEdit, "", 18, 46, 48, 15},
    {kStatic, K::TextLeft, "ソース行", 18, 36, 27, 8},
    {1017, K::ReadOnlyEdit, "", 69, 46, 48, 15},
    {kStatic, K::TextLeft, "コメント行", 69, 36, 29, 8},
    {1018, K::ReadOnlyEdit, "", 120, 46, 48, 15},
    {kStatic, K::TextLeft, "空白行", 120, 36, 22, 8},
    {1019, K::ReadOnlyEdit, "", 18, 74, 48, 15},
    {kStatic, K::TextLeft, "全体行", 18, 64, 22, 8},
    {1020, K::ReadOnlyEdit, "", 69, 74, 48, 15},
    {kStatic, K::TextLeft, "コメント割合", 69, 64, 36, 8},
};

// Each choice is a RadioFirst followed by its Radio, and a pair must stay together in this order,
// with a new RadioFirst where the next choice begins. The group boxes are frames placed by numbers
// alone: the first runs from 9 to 9 + 26 = 35 and encloses the radios at 21, but nothing ties
// them, so a moved control needs its frame moved too. The left column ends at 10 + 200 = 210 and
// the right one starts at 220. The OK button is centred below both: 190 + 50 / 2 = 215, half of
// 430.
constexpr ControlTemplate kOptionControls[] = {
    {kIdOk, K::DefaultButton, "OK", 190, 197, 50, 14},
    {kFullPathRadio, K::RadioFirst, "フルパス表示", 14, 21, 55, 10},
    {kFileNameRadio, K::Radio, "ファイル名表示", 75, 21, 60, 10},
    {kFileDialogRadio, K::RadioFirst, "ファイル参照", 14, 53, 53, 10},
    {kFolderDialogRadio, K::Radio, "フォルダ参照", 75, 53, 54, 10},
    {kStatic, K::GroupBox, "ファイル名表示方法", 10, 9, 200, 26},
    {kStatic, K::GroupBox, "参照方法", 10, 41, 200, 26},
    {kStandardRulesRadio, K::RadioFirst, "標準", 14, 85, 40, 10},
    {kCompatibleRulesRadio, K::Radio, "互換", 75, 85, 40, 10},
    {kStatic, K::GroupBox, "計数規則", 10, 73, 200, 26},
    // After the groups above, so that Tab reaches them in reading order.
    {kStatic, K::TextLeft, "除外するフォルダー名（スペース区切り）", 16, 118, 188, 8},
    {kExcludedFoldersEdit, K::Edit, "", 16, 128, 188, 13},
    {kStatic, K::TextLeft, "除外するファイル名のパターン（例: *_test.c gen/*）", 16, 146, 188, 8},
    {kExcludedPatternsEdit, K::Edit, "", 16, 156, 188, 13},
    {kGitOnlyCheck, K::CheckBox, "Gitで管理されているファイルだけ数える", 16, 174, 188, 10},
    {kStatic, K::GroupBox, "フォルダーの検索", 10, 105, 200, 85},
    // A column of its own: below the others the dialog would outgrow a
    // small screen at font scale 2.
    {kStatic, K::TextLeft, "拡張子かファイル名=言語（カンマ区切り）", 226, 21, 188, 8},
    {kCountAsEdit, K::Edit, "", 226, 31, 188, 13},
    {kStatic, K::TextLeft, "例: tpl=HTML, Jenkinsfile=Groovy", 226, 48, 188, 8},
    {kStatic, K::GroupBox, "言語の指定（標準の計数規則で）", 220, 9, 200, 54},
};

// The results window's layout widened from 287 to 400: the close, save and print buttons are each
// 113 further right, as in 255 + 113 = 368. There is no button for rows by extension, so the chart
// button moves up beside the print button and ends at 257 + 36 = 293, 4 before it.
constexpr ControlTemplate kCompareControls[] = {
    {kSave, K::DefaultButton, "保存", 333, 193, 32, 14},
    {kIdOk, K::Button, "閉じる", 368, 193, 32, 14},
    {kCompareList, K::ListView, "", 0, 20, 400, 170},
    {kPrint, K::Button, "印刷", 297, 193, 32, 14},
    {kShowChart, K::Button, "グラフ", 257, 193, 36, 14},
};

// Boxes 1015 and 1016 for the name and the status, 1017 to 1022 for the
// six counts in the order of the list's columns.
constexpr ControlTemplate kCompareDetailControls[] = {
    {kIdOk, K::DefaultButton, "OK", 98, 122, 50, 14},
    {kStatic, K::TextLeft, "ファイル名", 7, 7, 33, 8},
    {1015, K::ReadOnlyEdit, "", 7, 17, 233, 15},
    {kStatic, K::TextLeft, "状態", 7, 36, 20, 8},
    {1016, K::ReadOnlyEdit, "", 7, 46, 56, 15},
    {kStatic, K::TextLeft, "追加ソース行", 7, 64, 56, 8},
    {1017, K::ReadOnlyEdit, "", 7, 74, 56, 15},
    {kStatic, K::TextLeft, "追加コメント行", 7, 92, 56, 8},
    {1018, K::ReadOnlyEdit, "", 7, 102, 56, 15},
    {kStatic, K::TextLeft, "変更ソース行", 66, 64, 56, 8},
    {1019, K::ReadOnlyEdit, "", 66, 74, 56, 15},
    {kStatic, K::TextLeft, "変更コメント行", 66, 92, 56, 8},
    {1020, K::ReadOnlyEdit, "", 66, 102, 56, 15},
    {kStatic, K::TextLeft, "削除ソース行", 125, 64, 56, 8},
    {1021, K::ReadOnlyEdit, "", 125, 74, 56, 15},
    {kStatic, K::TextLeft, "削除コメント行", 125, 92, 56, 8},
    {1022, K::ReadOnlyEdit, "", 125, 102, 56, 15},
};

// The size must enclose the controls of the array named last in the row: the comparison's buttons,
// for example, end at 193 + 14 = 207, exactly its height. The three rows with the flag set are
// also those with a menu; the others write 0, an id for which FindMenu finds nothing. The ids must
// stay unique, since FindDialog stops at the first match.
constexpr DialogTemplate kDialogs[] = {
    {kAboutTemplate, "Ｒｕｖｏについて", 206, 104, false, 0, kAboutControls},
    {kMainTemplate, "Ｒｕｖｏ", 234, 235, true, kMainMenu, kMainControls},
    {kResultTemplate, "Ｒｕｖｏ", 287, 207, true, kResultMenu, kResultControls},
    {kManualTemplate, "Ｒｕｖｏ操作マニュアル", 311, 1024, false, 0, kManualControls},
    {kDetailTemplate, "詳細", 187, 115, false, 0, kDetailControls},
    {kOptionTemplate, "オプション設定", 430, 218, false, 0, kOptionControls},
    {kCompareTemplate, "比較結果", 400, 207, true, kCompareMenu, kCompareControls},
    {kCompareDetailTemplate, "比較の詳細", 247, 143, false, 0, kCompareDetailControls},
};

}  // namespace

// Gives null for an id without a row, so the caller has to test the result. The pointer refers
// into the constant table: it stays valid for the whole run and is not to be freed.
const DialogTemplate* FindDialog(int id)
{
    const auto found = std::find_if(std::begin(kDialogs), std::end(kDialogs),
                                    [id](const DialogTemplate& dialog) { return dialog.id == id; });
    // The end is tested first because it refers to no entry and must not be dereferenced.
    return found == std::end(kDialogs) ? nullptr : &*found;
}

}  // namespace ruvo::res

namespace ruvo::res {

// The same macro is the caption of the about box's mail button, so the text shown and the address
// given here cannot differ. It has to be a string literal, which also keeps the returned view
// valid for the whole run.
std::string_view ContactMailAddress() { return RUVO_CONTACT_MAIL; }
// Shares its macro with the about box's home page button in the same way.
std::string_view HomePageAddress() { return RUVO_HOME_PAGE; }

}  // namespace ruvo::res
