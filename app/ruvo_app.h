#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/dialogs.h"
#include "commands/file_opener.h"
#include "commands/settings.h"
#include "engine/file_tables.h"
#include "results/diff_reports.h"
#include "platform/instance_marker.h"
#include "ui/instance_channel.h"
#include "ui/tray_host.h"

namespace ruvo {

// The program as a whole: the result table, the three options, and the
// marker that keeps a second copy from running.
class CRuvoApp {
public:
    explicit CRuvoApp(std::string settingsPath);
    ~CRuvoApp();
    CRuvoApp(const CRuvoApp&) = delete;
    CRuvoApp& operator=(const CRuvoApp&) = delete;

    // Runs the main window, with `paths` listed, until it closes. A second
    // copy hands `paths` and `compare` to the running one through `channel`
    // and returns.
    // With `compare`, the window compares the two and opens the comparison.
    int InitInstance(Dialogs& dialogs, FileOpener& opener, TrayHost& tray, InstanceChannel& channel,
                     const std::vector<std::string>& paths, const std::optional<ComparedRoots>& compare = std::nullopt);

    ResultTable& Results() { return *results_; }
    const std::string& SettingsFile() const { return settingsPath_; }

    std::string displayMode;  // "0": full paths, "1": file names
    std::string browseMode;   // "0": file dialog, "1": folder dialog
    // "0": standard, "1": compatible, empty: never chosen (CountingRulesOf)
    std::string countingRules;
    // What a folder search leaves out (ExcludedFolderNamesOf and the rest).
    ExclusionSettings exclusions;
    // What the standard rules count an extension or file name as (CountAsOf).
    std::optional<std::string> countAs;

private:
    // Held for the life of the process; the system drops it with the
    // process, also after a crash.
    InstanceMarker instanceMarker_;
    std::string settingsPath_;
    std::unique_ptr<ResultTable> results_;
};

}  // namespace ruvo
