#pragma once

#include <string>
#include <string_view>

namespace ruvo::test {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    // Writes `bytes` to the relative path `name`, making folders on the way.
    std::string Write(const std::string& name, std::string_view bytes) const;

private:
    std::string path_;
};

std::string ReadWholeFile(const std::string& path);

}  // namespace ruvo::test
