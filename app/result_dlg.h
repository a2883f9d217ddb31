#pragma once

#include <QDialog>

#include <map>

#include "commands/dialogs.h"
#include "engine/file_tables.h"
#include "results/report_texts.h"
#include "ui/window_builder.h"

class QTableWidget;
class QToolBar;

namespace ruvo {

class OpenWindows;

inline constexpr std::string_view kSaveFilters = "csvﾌｧｲﾙ(*.csv)|*.csv|xlsﾌｧｲﾙ(*.xls)|*.xls|ﾃｷｽﾄ(*.txt)|*.txt||";
inline constexpr std::string_view kSaveFailedCaption = "保存エラー";

// The results of the last count, one row per counted file. The list and
// this window's own report texts are rebuilt from the result table at every
// change of the window's size.
class CResultDlg : public QDialog {
public:
    using Handler = void (CResultDlg::*)();

    CResultDlg(const ResultTable& results, Dialogs& dialogs, OpenWindows& windows);

    bool Dispatch(int command);
    static const std::map<int, Handler>& Routes();

    void SetUpColumns();
    void FillResultList();
    void OnSize(int cx, int cy);
    void OnSave();
    void OnPrint();
    void OnOK();
    void OnDblclkResultList();

    QTableWidget* List() const { return list_; }
    QWidget* Client() const { return client_; }
    QWidget* Control(int id) const { return controls_.Control(id); }
    QToolBar* ToolBar() const { return toolBar_; }
    const DialogUnits& Units() const { return units_; }
    const ReportTexts& Reports() const { return reports_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int ButtonsFromBottom() const;
    QSize MinimumClientSize() const;

    const ResultTable& results_;
    Dialogs& dialogs_;
    OpenWindows& windows_;
    QWidget* client_ = nullptr;
    TemplateControls controls_;
    DialogUnits units_;
    CommandActions actions_;
    QToolBar* toolBar_ = nullptr;
    QTableWidget* list_ = nullptr;
    int lastClientHeight_ = 0;
    ReportTexts reports_;
};

}  // namespace ruvo
