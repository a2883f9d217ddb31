#pragma once

#include <vector>

#include "ui/template_window.h"

namespace ruvo {

class CRuvoApp;

// The options: how files are listed, how they are chosen, by which rules
// they are counted and what a folder search leaves out. OK writes them to
// the settings file; closing the dialog any other way writes nothing.
class COptionDlg : public TemplateWindow<COptionDlg> {
public:
    explicit COptionDlg(CRuvoApp& app, QWidget* parent = nullptr);

    static const RouteTable& Routes();
    void OnOK();

private:
    void OnInitDialog();

    CRuvoApp& app_;
    std::vector<bool> clicked_;  // by group: a button of it was clicked
};

}  // namespace ruvo
