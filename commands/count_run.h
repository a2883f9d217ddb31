#pragma once

#include <string>
#include <string_view>

#include "commands/wait_cursor.h"
#include "engine/file_counter.h"
#include "engine/file_family.h"
#include "engine/file_tables.h"

namespace ruvo {

// What a count run needs from the window it runs in.
class CountRunWindow : public virtual BusyWindow {
public:
    virtual void ShowMessage(std::string_view text, std::string_view caption) = 0;
    virtual void SetProgress(int position) = 0;  // 0..100
    virtual void EnableResults() = 0;
};

inline constexpr std::string_view kNotCountedCaption = "ファイル選択エラー";
inline constexpr std::string_view kReadErrorCaption = "ファイル読み込みエラー";
inline constexpr std::string_view kWorkFileErrorCaption = "作業ファイルエラー";

// The Calculate command: counts every file of the selection in order, one
// result row per counted file, through the two work files.
class CountRun {
public:
    CountRun(FileList& files, FileCounts& counts, ResultTable& results, CountRunWindow& window);

    void Run();

private:
    // Returns false when the run must end at this file.
    bool CountOneFile(int index, int progress, const std::string& workFolder);

    FileList& files_;
    FileCounts& counts_;
    ResultTable& results_;
    CountRunWindow& window_;
    FileCounter counter_;
};

}  // namespace ruvo
