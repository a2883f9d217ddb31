#pragma once

#include <optional>
#include <string>

namespace ruvo {

// `path` without slashes at its end when it is an absolute path to a folder
// (not a link) of the user's own that gives group and others no access.
std::optional<std::string> PrivateFolder(const std::string& path);

// The folder for this login's short-lived files: $XDG_RUNTIME_DIR when it
// is an absolute path to a folder (not a link) of the user's own that gives
// group and others no access, else "ruvo-<uid>" under `fallbackParent`,
// made with mode 0700 when missing. nullopt when that folder is there but
// could be someone else's: a symbolic link, not a folder, not ours, or
// writable by group or others.
std::optional<std::string> LoginRuntimeFolder(const std::string& fallbackParent = "/tmp");

// Tells whether another copy of the program is running, through an
// exclusive lock on "MyInstance" in the login's runtime folder. The lock
// lasts until the marker goes away or the process ends, however it ends.
class InstanceMarker {
public:
    InstanceMarker();
    // No folder means there is no safe place for the marker.
    explicit InstanceMarker(std::optional<std::string> folder);
    ~InstanceMarker();
    InstanceMarker(const InstanceMarker&) = delete;
    InstanceMarker& operator=(const InstanceMarker&) = delete;

    // false only when another process holds the lock. When nothing can be
    // told (no safe folder, the file cannot be opened, the file system has
    // no locks) the answer is true, so the program still starts.
    bool Acquire();
    // Whether this marker holds the lock.
    bool Held() const { return fd_ >= 0; }

private:
    std::optional<std::string> folder_;
    int fd_ = -1;
};

}  // namespace ruvo
