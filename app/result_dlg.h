#pragma once

#include <array>

#include "commands/dialogs.h"
#include "engine/file_tables.h"
#include "results/report_texts.h"
#include "ui/template_window.h"

class QTableWidget;

namespace ruvo {

class OpenWindows;

inline constexpr std::string_view kSaveFilters = "csvﾌｧｲﾙ(*.csv)|*.csv|xlsﾌｧｲﾙ(*.xls)|*.xls|ﾃｷｽﾄ(*.txt)|*.txt||";
inline constexpr std::string_view kSaveFailedCaption = "保存エラー";

// The results of the last count, one row per counted file. The list and
// this window's own report texts are rebuilt from the result table at every
// change of the window's size.
class CResultDlg : public TemplateWindow<CResultDlg> {
public:
    // A window of its own beside `parent`, which it never outlives.
    CResultDlg(const ResultTable& results, Dialogs& dialogs, OpenWindows& windows, QWidget* parent);

    static const RouteTable& Routes();

    void SetUpColumns();
    void FillResultList();
    void OnSize(int cx, int cy);
    void OnSave();
    void OnPrint();
    void OnOK();
    void OnDblclkResultList();


protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int ButtonsFromBottom() const;
    QSize MinimumClientSize() const;

    const ResultTable& results_;
    Dialogs& dialogs_;
    OpenWindows& windows_;
    QTableWidget* list_ = nullptr;
    int lastClientHeight_ = 0;
    static constexpr int kColumns = 6;
    // Per count column, the width its widest text needs not to be elided.
    std::array<int, kColumns> neededWidths_{};
    ReportTexts reports_;
};

}  // namespace ruvo
