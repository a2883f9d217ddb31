#include "app/info_dlgs.h"

#include <QUrl>

#include "resources/resource_ids.h"

namespace ruvo {

namespace {

std::string Encoded(const QByteArray& bytes) { return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())); }

}  // namespace

std::string ContactMailUrl()
{
    // Mail programs on Linux take the subject only percent-encoded.
    const std::string_view address = res::ContactMailAddress();
    return "mailto:" + Encoded(QUrl::toPercentEncoding(QString::fromUtf8(address.data(), address.size()), "@")) +
           "?subject=" + Encoded(QUrl::toPercentEncoding(QStringLiteral("[連絡事項] :")));
}

std::string HomePageUrl()
{
    const std::string_view address = res::HomePageAddress();
    return Encoded(QUrl(QString::fromUtf8(address.data(), address.size())).toEncoded());
}

CAboutDlg::CAboutDlg(FileOpener& opener, QWidget* parent) : QDialog(parent), opener_(opener)
{
    controls_ = BuildFixedDialog(*res::FindDialog(res::kAboutTemplate), *this, [this](int command) {
        if (command == res::kIdOk) accept();
        if (command == res::kMailLink) OnMail();
        if (command == res::kHomePageLink) OnHomePage();
    });
}

// A link nobody can open is not reported; the box stays open either way.
void CAboutDlg::OnMail() { opener_.OpenAddress(ContactMailUrl()); }

void CAboutDlg::OnHomePage() { opener_.OpenAddress(HomePageUrl()); }

CManualDlg::CManualDlg(QWidget* parent) : QDialog(parent)
{
    BuildFixedDialog(*res::FindDialog(res::kManualTemplate), *this, [this](int command) {
        if (command == res::kIdOk) accept();
    });
}

}  // namespace ruvo
