#pragma once

#include <vector>

#include "ui/template_window.h"

namespace ruvo {

class CRuvoApp;
class Dialogs;

// The options: how files are listed, how they are chosen, by which rules
// they are counted, what a folder search leaves out and what the standard
// rules count an extension as. OK writes them to the settings file (a
// mapping that cannot be taken is named, and the dialog stays); closing
// the dialog any other way writes nothing.
class COptionDlg : public TemplateWindow<COptionDlg> {
public:
    COptionDlg(CRuvoApp& app, Dialogs& dialogs, QWidget* parent = nullptr);

    static const RouteTable& Routes();
    void OnOK();

private:
    void OnInitDialog();

    CRuvoApp& app_;
    Dialogs& dialogs_;
    std::vector<bool> clicked_;  // by group: a button of it was clicked
};

}  // namespace ruvo
