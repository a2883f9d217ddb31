/*
 * Gives the numbers that tie the dialog, menu, toolbar and string tables to the code that looks
 * them up. A number has to be unique only within the table or dialog being searched: 1016 is the
 * progress bar of the main window and a read-only box in both detail dialogs. Before changing one,
 * check the tables that write it as a plain number, as strings.cpp and the detail dialogs do.
 */
#pragma once

// Numbers by which the code addresses windows, controls, commands, menus,
// toolbars, icons and texts.
namespace ruvo::res {

// Dialog templates
inline constexpr int kAboutTemplate = 100;
inline constexpr int kMainTemplate = 102;
inline constexpr int kResultTemplate = 129;
inline constexpr int kManualTemplate = 133;
inline constexpr int kDetailTemplate = 148;
inline constexpr int kOptionTemplate = 149;
inline constexpr int kCompareTemplate = 150;
inline constexpr int kCompareDetailTemplate = 151;

// Menus and toolbars
inline constexpr int kTrayMenu = 130;
// The dialog table writes 0 for a dialog without a menu, so no menu may take that number.
inline constexpr int kMainMenu = 131;
inline constexpr int kResultMenu = 132;
inline constexpr int kCompareMenu = 134;
inline constexpr int kFileListMenu = 139;  // the main window list's context menu
inline constexpr int kMainToolbar = 136;
inline constexpr int kResultToolbar = 141;
inline constexpr int kAppIcon = 128;

// Commands and controls
inline constexpr int kStatic = -1;
inline constexpr int kIdOk = 1;      // "結果" in the main window, OK elsewhere
inline constexpr int kIdCancel = 2;  // "終了"
inline constexpr int kBrowse = 1001;
inline constexpr int kSave = 1002;
inline constexpr int kResultList = 1003;
inline constexpr int kFileList = 1005;
inline constexpr int kTrayShow = 1007;
inline constexpr int kTrayHide = 1008;
inline constexpr int kClear = 1009;
inline constexpr int kPrint = 1010;
inline constexpr int kMailLink = 1011;
inline constexpr int kHomePageLink = 1012;
inline constexpr int kManual = 1013;
inline constexpr int kCalculate = 1014;
inline constexpr int kProgress = 1016;
// This and the next five numbers form three pairs, one for each choice in the options dialog.
inline constexpr int kFullPathRadio = 1017;
inline constexpr int kFileNameRadio = 1018;
inline constexpr int kFileDialogRadio = 1019;
inline constexpr int kFolderDialogRadio = 1020;
inline constexpr int kStandardRulesRadio = 1021;
inline constexpr int kCompatibleRulesRadio = 1022;
inline constexpr int kExcludedFoldersEdit = 1023;
inline constexpr int kExcludedPatternsEdit = 1024;
inline constexpr int kGitOnlyCheck = 1025;
inline constexpr int kCountAsEdit = 1061;
inline constexpr int kCompare = 1026;
inline constexpr int kCompareList = 1027;
inline constexpr int kByExtension = 1041;
inline constexpr int kCopyRows = 1042;
inline constexpr int kStopCount = 1050;  // "中止": stops a running count
inline constexpr int kOpenFile = 1051;
inline constexpr int kOpenFolder = 1052;
inline constexpr int kCopyPaths = 1053;
inline constexpr int kRemoveFiles = 1054;
inline constexpr int kAddFiles = 1055;  // "追加...": adds to what is listed
inline constexpr int kShowChart = 1056;
inline constexpr int kPrintPreview = 1057;
inline constexpr int kSelectAll = 1058;
inline constexpr int kOptions = 32786;
// Also the key of a text in kStrings: a command can share its number with its description, as
// kBrowse does with 1001.
inline constexpr int kAppAbout = 57664;
inline constexpr int kAppExit = 57665;

// Texts of the string table
inline constexpr int kAboutMenuString = 101;
// kStrings writes these numbers out, so both places must change together. A new one must avoid 102
// to 107, which texts without a name here already use.
inline constexpr int kExtensionHeadingString = 120;
inline constexpr int kFilesHeadingString = 121;
inline constexpr int kTotalsRowString = 122;
inline constexpr int kResultsTitleString = 125;
inline constexpr int kLanguageHeadingString = 123;

}  // namespace ruvo::res
