#pragma once

#include "ui/template_window.h"

class QTableView;

namespace ruvo {

class OpenWindows;

// The six values of one row of a results list, each readable whole in its
// own box. Filled once, when it opens.
class CDetailDlg : public TemplateWindow<CDetailDlg> {
public:
    CDetailDlg(const QTableView& list, OpenWindows& windows, QWidget* parent);

    static const RouteTable& Routes();
    void OnOK() { accept(); }

protected:
    // OK, Esc and the close box all end here.
    void done(int result) override;

private:
    void FocusResults();

    OpenWindows& windows_;
};

}  // namespace ruvo
