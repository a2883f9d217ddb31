#pragma once

#include <string>
#include <vector>

#include "commands/file_opener.h"

namespace ruvo::test {

// Notes what the program asked the desktop to open.
struct RecordingOpener : FileOpener {
    std::vector<std::string> opened;
    bool opensFiles = true;  // false: as if no program took them
    bool Open(const std::string& path) override
    {
        opened.push_back(path);
        return opensFiles;
    }
    bool OpenAddress(const std::string& url) override
    {
        addresses.push_back(url);
        return false;  // as if no program took it
    }
    std::vector<std::string> addresses;
};

}  // namespace ruvo::test
