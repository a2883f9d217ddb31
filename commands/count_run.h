#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "commands/run_window.h"
#include "commands/wait_cursor.h"
#include "engine/count_pool.h"
#include "engine/file_family.h"
#include "engine/file_tables.h"

namespace ruvo {

// What a count run needs from the window it runs in.
class CountRunWindow : public virtual RunWindow {
public:
    virtual void EnableResults() = 0;
    // `done` of the run's `total` files taken.
    virtual void SetFilesDone(int done, int total) = 0;
};

inline constexpr std::string_view kNotCountedCaption = "ファイル選択エラー";
inline constexpr std::string_view kReadErrorCaption = "ファイル読み込みエラー";

// The Calculate command. The files are counted on worker threads, one per
// core, while the window's thread takes the results in list order, one
// result row per counted file, and moves the progress bar: the window stays
// free all the while. A file that cannot be read or is not of a kind
// counted gets no row; the run goes on, and names all such files in one
// message at its end.
class CountRun {
public:
    CountRun(FileList& files, FileCounts& counts, ResultTable& results, CountRunWindow& window,
             unsigned jobs = OnlineCores());
    ~CountRun();

    // Starts the run by `rules` and returns; the window hears of its
    // progress and end.
    void Run(CountingRules rules);
    bool IsRunning() const { return pool_ != nullptr; }
    // Ends the run at once, silently; the workers stop at their next file.
    void Stop();
    // Ends the run at once as if it had come to its end: what was taken is
    // kept and can be shown, the files passed over so far are named.
    void Interrupt();

private:
    // Takes every result ready in list order; on the window's thread.
    void TakeReadyResults();
    void TakeResult(int index, const CountedFile& counted);
    void End();
    // End, then what the window is told at the end of a run.
    void Finish();

    FileList& files_;
    FileCounts& counts_;
    ResultTable& results_;
    CountRunWindow& window_;
    const unsigned jobs_;
    std::unique_ptr<CountPool> pool_;
    std::optional<WaitCursor> waitCursor_;
    int next_ = 0;    // the next file to take, in list order
    int total_ = 0;   // files in the run
    // Set while a call to TakeReadyResults is on its way to the window.
    std::atomic<bool> posted_{false};
};

}  // namespace ruvo
