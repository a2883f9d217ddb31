#pragma once

#include <string>

#include "commands/dialogs.h"
#include "commands/file_opener.h"
#include "ui/template_window.h"

namespace ruvo {

// Where the about box's two link buttons lead.
std::string ContactMailUrl();
std::string HomePageUrl();

// The about box: version, authorship and the two links.
class CAboutDlg : public TemplateWindow<CAboutDlg> {
public:
    CAboutDlg(FileOpener& opener, Dialogs& dialogs, QWidget* parent = nullptr);

    static const RouteTable& Routes();
    void OnOK() { accept(); }
    void OnMail();
    void OnHomePage();

private:
    FileOpener& opener_;
    Dialogs& dialogs_;
};

// The operation manual: a page of text and an OK button.
class CManualDlg : public TemplateWindow<CManualDlg> {
public:
    explicit CManualDlg(QWidget* parent = nullptr);

    static const RouteTable& Routes();
    void OnOK() { accept(); }
};

}  // namespace ruvo
