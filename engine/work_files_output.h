#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_error.h"

namespace ruvo {

// Scanner output through the two work files "src" and "cmt": each line's
// code bytes go to one, its comment bytes to the other, one line end in
// each; afterwards their non-empty lines are counted. Both start empty for
// every file.
class WorkFilesOutput {
public:
    explicit WorkFilesOutput(const std::string& folder);
    ~WorkFilesOutput();
    WorkFilesOutput(const WorkFilesOutput&) = delete;
    WorkFilesOutput& operator=(const WorkFilesOutput&) = delete;

    bool BeginFile(FileError& error);
    void Code(unsigned char b) { putc_unlocked(b, source_); }
    void Comment(unsigned char b) { putc_unlocked(b, comment_); }
    void CodeRun(const unsigned char* bytes, std::size_t count) { fwrite_unlocked(bytes, 1, count, source_); }
    void CommentRun(const unsigned char* bytes, std::size_t count) { fwrite_unlocked(bytes, 1, count, comment_); }
    void EndLine()
    {
        putc_unlocked('\n', source_);
        putc_unlocked('\n', comment_);
    }
    // The next BeginFile empties the files anyway.
    void AbandonFile() {}
    bool FinishFile(std::int32_t& sourceLines, std::int32_t& commentLines, FileError& error);

private:
    static bool Open(std::FILE*& file, const std::string& path, std::vector<char>& buffer, FileError& error);
    bool CountNonEmptyLines(std::FILE* file, const std::string& path, std::int32_t& lines, FileError& error);

    std::string sourcePath_;
    std::string commentPath_;
    std::FILE* source_ = nullptr;
    std::FILE* comment_ = nullptr;
    std::vector<char> sourceBuffer_;
    std::vector<char> commentBuffer_;
    std::vector<char> lineBuffer_;
};

}  // namespace ruvo
