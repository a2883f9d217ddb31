#pragma once

#include <QDialog>

#include <string>

#include "commands/file_opener.h"
#include "ui/window_builder.h"

namespace ruvo {

// Where the about box's two link buttons lead.
std::string ContactMailUrl();
std::string HomePageUrl();

// The about box: version, authorship and the two links.
class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(FileOpener& opener, QWidget* parent = nullptr);

    void OnMail();
    void OnHomePage();
    QWidget* Control(int id) const { return controls_.Control(id); }

private:
    FileOpener& opener_;
    TemplateControls controls_;
};

// The operation manual: a page of text and an OK button.
class CManualDlg : public QDialog {
public:
    explicit CManualDlg(QWidget* parent = nullptr);
};

}  // namespace ruvo
