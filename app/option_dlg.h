#pragma once

#include <QDialog>

#include "ui/window_builder.h"

class QRadioButton;

namespace ruvo {

class CRuvoApp;

// The two options: how files are listed and how they are chosen. OK writes
// both to the settings file; closing the dialog any other way writes nothing.
class COptionDlg : public QDialog {
public:
    explicit COptionDlg(CRuvoApp& app, QWidget* parent = nullptr);

    void OnOK();
    QRadioButton* Radio(int id) const;

private:
    void OnInitDialog();

    CRuvoApp& app_;
    TemplateControls controls_;
};

}  // namespace ruvo
