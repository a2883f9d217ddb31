#pragma once

#include <sys/stat.h>

#include <string>

namespace ruvo {

// The file that a save to `path` writes, with `info` its lstat: a symbolic
// link is followed, so that saving over it updates what it points to
// instead of replacing it, but only where the kernel's protected_symlinks
// rule would follow it, whatever the sysctl says: in a sticky, world-
// writable folder (as /tmp) only a link of our own or of the folder's owner,
// so that another user's link cannot aim our save at a file only we may
// write. `exists` false: no file is there yet, `target` the one to make (a
// dangling link's destination, as the shell's > would make it).
// Returns 0, or the errno; EISDIR for a folder.
int ResolveSaveTarget(const std::string& path, std::string& target, struct stat& info, bool& exists);

}  // namespace ruvo
