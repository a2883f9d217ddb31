/*
 * Builds the about box and the manual from their templates, with a static route table per class
 * tying button ids to handlers. The about box's link handlers compose an encoded URL, hand it to
 * the FileOpener and fall back to a message when that returns false.
 */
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
    // "@" is exempted, or it would become %40; in the subject "[" becomes %5B, the space %20 and
    // the Japanese text its UTF-8 bytes.
    return "mailto:" + Encoded(QUrl::toPercentEncoding(FromUtf8(address), "@")) +
           "?subject=" + Encoded(QUrl::toPercentEncoding(QStringLiteral("[連絡事項] :")));
}

std::string HomePageUrl()
{
    const std::string_view address = res::HomePageAddress();
    // Parsed as a whole URL, so delimiters such as ":" and "/" survive, which toPercentEncoding
    // would escape.
    return Encoded(QUrl(FromUtf8(address)).toEncoded());
}

const CAboutDlg::RouteTable& CAboutDlg::Routes()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const RouteTable routes = {
        {res::kIdOk, &CAboutDlg::OnOK}, {res::kMailLink, &CAboutDlg::OnMail}, {res::kHomePageLink, &CAboutDlg::OnHomePage}};
    return routes;
}

CAboutDlg::CAboutDlg(FileOpener& opener, Dialogs& dialogs, QWidget* parent)
    : TemplateWindow(parent), opener_(opener), dialogs_(dialogs)
{
    BuildFixed(res::kAboutTemplate);
}

// A link nobody can open is told with the address, which can still be
// written down; the box stays open either way.
void CAboutDlg::OnMail()
{
    if (!opener_.OpenAddress(ContactMailUrl())) {
        dialogs_.ShowMessage("メールソフトが見つかりませんでした。\nあて先: " + std::string(res::ContactMailAddress()),
                             "Mail");
    }
}

void CAboutDlg::OnHomePage()
{
    if (!opener_.OpenAddress(HomePageUrl())) {
        // Shows the address as stored, not its encoded form.
        dialogs_.ShowMessage("ホームページを開くブラウザーが見つかりませんでした。\nアドレス: " +
                                 std::string(res::HomePageAddress()),
                             "HomePage");
    }
}

const CManualDlg::RouteTable& CManualDlg::Routes()
{
    static const RouteTable routes = {{res::kIdOk, &CManualDlg::OnOK}};
    return routes;
}

CManualDlg::CManualDlg(QWidget* parent) : TemplateWindow(parent) { BuildFixed(res::kManualTemplate); }

}  // namespace ruvo
