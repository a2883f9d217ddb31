#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "commands/run_window.h"
#include "commands/wait_cursor.h"
#include "engine/counting_rules.h"
#include "engine/file_diff.h"
#include "engine/worker_threads.h"
#include "results/diff_reports.h"
#include "search/run_plan.h"

namespace ruvo {

// What a comparison found: every file of either root with its status and
// changes, in pairing order.
struct Comparison {
    ComparedRoots roots;
    CountingRules rules = kDefaultCountingRules;
    std::vector<DiffEntry> entries;
};

// What a comparison run needs from the window it runs in.
class CompareRunWindow : public virtual RunWindow {
public:
    // On the window's thread, once the run has ended.
    virtual void ShowComparison(std::shared_ptr<const Comparison> comparison) = 0;
};

inline constexpr std::string_view kCompareErrorCaption = "比較エラー";
inline constexpr std::string_view kCompareFailedMessage = "比較できませんでした。";
inline constexpr std::string_view kKindsDifferMessage = "フォルダーとファイルは比較できません。";
inline constexpr std::string_view kNoThreadMessage = "作業用のスレッドを起動できなかったため、比較できませんでした。";
inline constexpr std::string_view kLeftOutMessage = "次のフォルダーまたはファイルは読み込めなかったため、比較に入っていません。";
// At most this many paths are named in one message.
inline constexpr std::size_t kMostPathsNamed = 20;

// The Compare command. The two roots are paired and their files compared
// on a thread of its own and the workers it starts, while the window's
// thread stays free and moves the progress bar; the window is given the
// comparison once all of it is done.
class CompareRun {
public:
    // `start` starts the run's own thread and its workers.
    explicit CompareRun(CompareRunWindow& window, unsigned jobs = OnlineCores(), ThreadStarter start = StartThread);
    ~CompareRun();
    CompareRun(const CompareRun&) = delete;
    CompareRun& operator=(const CompareRun&) = delete;

    // Starts comparing `roots`, each searched as `search` says (rules,
    // excludes, git; its paths are the roots), and returns.
    void Run(ComparedRoots roots, SearchRequest search);
    bool IsRunning() const { return running_; }
    // Ends the run and waits for its threads: nothing of it is shown, and
    // the window hears no more of it. A walk of the folders under way is
    // waited for; comparing stops at the next file.
    void Stop();

private:
    struct Outcome;
    // On the run's thread.
    void Work(unsigned run, ComparedRoots roots, SearchRequest request);
    // On the window's thread.
    void Finish(unsigned run, const std::shared_ptr<Outcome>& outcome);
    void End();

    CompareRunWindow& window_;
    const unsigned jobs_;
    const ThreadStarter start_;
    std::thread thread_;
    std::unique_ptr<WaitCursor> waitCursor_;
    std::atomic<bool> stop_{false};
    bool running_ = false;
    // Which run a post belongs to: posts of a run that was stopped find
    // another number here and do nothing.
    unsigned run_ = 0;
};

}  // namespace ruvo
