/*
 * Takes file names with line breaks, commas, quotes, tabs and bytes that are not UTF-8 through the
 * file list, the counts, the saved reports and the details window. CountAndShow writes the files,
 * browses, calculates and opens a results window; Save then has that window write a report and
 * returns its raw bytes. FirstFields parses a CSV report back into names, so the comparison is
 * with what a reader would get and not with a fixed quoting.
 */
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

#include <string>
#include <vector>

#include "app/detail_dlg.h"
#include "app/result_dlg.h"
#include "platform/cp932_codec.h"
#include "resources/resource_ids.h"
#include "results/report_writer.h"
#include "tests/app/main_window_fixture.h"
#include "tests/support/window_parts.h"
#include "tests/support/scoped_state.h"

namespace ruvo {
namespace {

// The reverse of a folder browse with full paths: hyoji=1 shows bare names and sansyo=0 makes
// Browse ask for files, which CountAndShow answers.
constexpr const char* kNamesMode = "[HYOJI]\r\nhyoji=1\r\n[SANSYO]\r\nsansyo=0\r\n";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

QString Text(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The first field of every row after the header, as a reader of CSV sees it.
std::vector<std::string> FirstFields(std::string_view csv)
{
    std::vector<std::string> names;
    std::string field;
    // Quotes hide separators, `first` is true until a row's first separator, and `header` until
    // the first line end outside quotes. For "n,t\r\na.c,2\r\n" only a.c is returned.
    bool quoted = false, first = true, header = true;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            // Two quotes inside a quoted field stand for one, and the second is skipped:
            // "quo""te.c" reads as quo"te.c.
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',' || c == '\n') {
            if (first && !header) names.push_back(field);
            field.clear();
            first = c == '\n';
            if (c == '\n') header = false;
        } else if (c != '\r' || i + 1 >= csv.size() || csv[i + 1] != '\n') {
            field += c;
        }
    }
    return names;
}

class OddNameTest : public test::MainWindowTest {
protected:
    void SetUp() override { runtime_.Set(workBase_.Path()); }

    // Selects and counts `names`, then opens a results window on them.
    CResultDlg* CountAndShow(const std::vector<std::string>& names)
    {
        Open(kNamesMode);
        std::vector<std::string> paths;
        // Two lines each, one of code with a comment and one blank, which is the total of 2 the
        // tests expect.
        for (const std::string& name : names) paths.push_back(temp_.Write(name, "int a; // a\n\n"));
        dialogs_.AnswerFiles(paths);
        window_->Dispatch(res::kBrowse);
        Calculate();
        window_->Dispatch(res::kIdOk);
        const auto results = test::OwnedWindows<CResultDlg>(*window_);
        // The window opened last is taken from the end of the list. Callers must check for null
        // before they use it.
        return results.empty() ? nullptr : static_cast<CResultDlg*>(results.back());
    }
    std::string Save(CResultDlg& window, const char* name)
    {
        const std::string path = temp_.Path() + "/" + name;
        // The answer is queued first, since the save asks for its path during the dispatch.
        dialogs_.AnswerSaveFile(path);
        window.Dispatch(res::kSave);
        return test::ReadWholeFile(path);
    }

    test::TempFolder workBase_;
    test::ScopedVariable runtime_{"XDG_RUNTIME_DIR"};
};

TEST_F(OddNameTest, NamesWithSeparatorsSurviveTheListCountsReportsAndDetails)
{
    const std::vector<std::string> names = {"new\nline.c", "com,ma.c", "quo\"te.c", "tab\tand\r.c"};
    CResultDlg* results = CountAndShow(names);
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(dialogs_.Messages().empty());
    const auto* list = static_cast<QListWidget*>(test::ControlOf(*window_, res::kFileList));
    ASSERT_EQ(list->count(), static_cast<int>(names.size()));
    ASSERT_EQ(app_.Results().resultCount, static_cast<int>(names.size()));
    for (std::size_t k = 0; k < names.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(list->item(static_cast<int>(k))->text(), Text(names[k]));
        EXPECT_EQ(app_.Results().rows[k].fullPath, temp_.Path() + "/" + names[k]);
        EXPECT_EQ(app_.Results().rows[k].resultName, names[k]);
        EXPECT_EQ(app_.Results().rows[k].totalLines, 2);
    }

    const std::string csv = Save(*results, "r.csv");
    // These names are plain ASCII, so nothing forces the report out of CP932, and it must decode
    // without a bad byte.
    const auto decoded = Cp932ToUtf8(csv);
    ASSERT_TRUE(decoded.has_value());
    // The rows end in CR LF; a name inside its quotes keeps its own bytes.
    EXPECT_EQ(FirstFields(*decoded), names);

    for (int row = 0; row < test::RowsOf(*test::ControlOf<QTableView>(*results, res::kResultList)); ++row) {
        SCOPED_TRACE(row);
        test::ControlOf<QTableView>(*results, res::kResultList)->selectRow(row);
        // Each row opens a details window, and the newest is read from the end of the owned
        // windows.
        results->OnDblclkResultList();
        auto* details = test::OwnedWindows<CDetailDlg>(*window_).back();
        EXPECT_EQ(test::ControlOf<QLineEdit>(*details, 1015)->text(), test::CellOf(*test::ControlOf<QTableView>(*results, res::kResultList), row, 0));
        // Checked against the original name as well, so a cell and a field that both lost the line
        // break could not pass by agreeing.
        EXPECT_EQ(test::ControlOf<QLineEdit>(*details, 1015)->text().toStdString(), names[static_cast<std::size_t>(row)]);
    }
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(OddNameTest, NamesThatAreNotUtf8ReadAsTextInTheFallbackReport)
{
    // 0xFF is never UTF-8 nor CP932; 0x83 0x5C is a CP932 katakana whose second byte is '\'.
    const std::vector<std::string> names = {"bad\xFF.c", "\x83\x5C.c", "ok,\xE6\x97\xA5.c"};
    // What the report should show: an undecodable byte spelled out as the four characters \xFF, a
    // CP932 name decoded, and a UTF-8 name unchanged.
    const std::vector<std::string> texts = {"bad\\xFF.c", "ソ.c", "ok,日.c"};
    CResultDlg* results = CountAndShow(names);
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(dialogs_.Messages().empty());
    const auto* list = static_cast<QListWidget*>(test::ControlOf(*window_, res::kFileList));
    ASSERT_EQ(list->count(), static_cast<int>(names.size()));
    ASSERT_EQ(app_.Results().resultCount, static_cast<int>(names.size()));
    for (std::size_t k = 0; k < names.size(); ++k) {
        // The rows keep the bytes of the name as they are on disk; only the report turns them into
        // readable text.
        EXPECT_EQ(app_.Results().rows[k].resultName, names[k]) << k;
        EXPECT_EQ(app_.Results().rows[k].totalLines, 2) << k;
    }
    // Only this name is valid UTF-8, so only here does Text give an exact string to compare with.
    EXPECT_EQ(list->item(2)->text(), Text(names[2]));

    const std::string csv = Save(*results, "r.csv");
    // The leading mark shows that the report was written as UTF-8 instead of CP932; it is cut off
    // before parsing.
    ASSERT_EQ(csv.substr(0, kBom.size()), kBom);
    EXPECT_EQ(FirstFields(std::string_view(csv).substr(kBom.size())), texts);
    const std::string text = Save(*results, "r.txt");
    ASSERT_EQ(text.substr(0, kBom.size()), kBom);
    // In the text report each name stands alone on its line, so it is searched for with the line
    // ends around it.
    for (const std::string& name : texts) EXPECT_NE(text.find("\r\n" + name + "\r\n"), std::string::npos) << name;
    EXPECT_TRUE(dialogs_.Messages().empty());
}

}  // namespace
}  // namespace ruvo
