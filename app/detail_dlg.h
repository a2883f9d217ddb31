#pragma once

#include <QDialog>

#include "ui/window_builder.h"

class QLineEdit;
class QTableWidget;

namespace ruvo {

class OpenWindows;

// The six values of one row of a results list, each readable whole in its
// own box. Filled once, when it opens.
class CDetailDlg : public QDialog {
public:
    CDetailDlg(const QTableWidget& list, OpenWindows& windows);

    QLineEdit* Box(int id) const;

protected:
    // OK, Esc and the close box all end here.
    void done(int result) override;

private:
    void FocusResults();

    OpenWindows& windows_;
    TemplateControls controls_;
};

}  // namespace ruvo
