/*
 * Makes a uniquely named folder for working files and removes it again. An empty path_ means there
 * is no folder: Create sets it only once mkdtemp has succeeded, and Remove clears it, so the
 * destructor may run after either. Create removes an earlier folder first, so an object never
 * holds two.
 */
#include "platform/private_work_folder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace ruvo {

namespace {

std::string BaseFolder()
{
    for (const char* variable : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* value = std::getenv(variable);
        struct stat info;
        if (value != nullptr && value[0] == '/' && ::stat(value, &info) == 0 && S_ISDIR(info.st_mode)) return value;
    }
    return "/tmp";
}

}  // namespace

PrivateWorkFolder::~PrivateWorkFolder() { Remove(); }

bool PrivateWorkFolder::Create(FileError& error)
{
    Remove();
    std::string pattern = BaseFolder() + "/ruvo-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp writes the final name over the X's, so it needs a writable array ending in NUL;
    // `pattern` stays whole for the error.
    name.push_back('\0');
    // mkdtemp makes the folder with mode 0700.
    if (::mkdtemp(name.data()) == nullptr) {
        error = FileErrorFromErrno(pattern);
        return false;
    }
    path_ = name.data();
    return true;
}

void PrivateWorkFolder::Remove()
{
    if (path_.empty()) return;
    if (DIR* folder = ::opendir(path_.c_str())) {
        while (const dirent* entry = ::readdir(folder)) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
            ::unlink((path_ + "/" + entry->d_name).c_str());
        }
        ::closedir(folder);
    }
    ::rmdir(path_.c_str());
    path_.clear();
}

}  // namespace ruvo
