#pragma once

#include "ui/template_window.h"

namespace ruvo {

class CRuvoApp;

// The two options: how files are listed and how they are chosen. OK writes
// both to the settings file; closing the dialog any other way writes nothing.
class COptionDlg : public TemplateWindow<COptionDlg> {
public:
    explicit COptionDlg(CRuvoApp& app, QWidget* parent = nullptr);

    static const RouteTable& Routes();
    void OnOK();

private:
    void OnInitDialog();

    CRuvoApp& app_;
};

}  // namespace ruvo
