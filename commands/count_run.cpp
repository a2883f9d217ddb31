#include "commands/count_run.h"

#include "engine/work_files_output.h"
#include "platform/private_work_folder.h"

namespace ruvo {

CountRun::CountRun(FileList& files, FileCounts& counts, ResultTable& results, CountRunWindow& window)
    : files_(files), counts_(counts), results_(results), window_(window)
{
}

void CountRun::Run()
{
    WaitCursor waitCursor(window_);
    ResetCountRun(counts_, results_);
    if (files_.fileCount == 0) return;
    window_.SetProgress(0);

    PrivateWorkFolder folder;
    FileError error;
    if (!folder.Create(error)) {
        window_.ShowMessage(FailureMessage("作業用のフォルダーを作成できませんでした。", error), kWorkFileErrorCaption);
        return;
    }
    WorkFilesOutput workFiles(folder.Path());
    for (int k = 0; k < files_.fileCount; ++k) {
        const int progress = WholePercent(k + 1, files_.fileCount);
        counts_.currentPath = files_.paths[k];
        const CountOutcome outcome = counter_.Count(counts_.currentPath, counts_, workFiles, error);
        switch (outcome) {
        case CountOutcome::Unreadable:
            window_.ShowMessage(FailureMessage("ファイルを読み込めませんでした。", error), kReadErrorCaption);
            return;
        case CountOutcome::OutputFailed:
            window_.ShowMessage(FailureMessage("作業ファイルに書き込めませんでした。", error), kWorkFileErrorCaption);
            return;
        case CountOutcome::Rejected:
            window_.ShowMessage(kNotCountedMessage, kNotCountedCaption);
            if (files_.fileCount == 1) files_.fileCount = 0;
            break;
        case CountOutcome::Counted:
            FillResultRow(counts_, results_.rows[k].displayName, results_.rows[results_.resultCount]);
            ++results_.rows[0].countedFiles;
            ++results_.resultCount;
            break;
        }
        ResetFileCounts(counts_);
        window_.SetProgress(progress);
    }
    if (files_.fileCount != 0) window_.EnableResults();
}

}  // namespace ruvo
