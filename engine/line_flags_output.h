#pragma once

#include <cstddef>
#include <cstdint>


namespace ruvo {

// Scanner output kept in memory: for each line only whether any byte went
// to the source side and whether any went to the comment side.
class LineFlagsOutput {
public:
    void BeginFile()
    {
        sourceLines_ = commentLines_ = 0;
        sawCode_ = sawComment_ = false;
    }
    void Code(unsigned char) { sawCode_ = true; }
    void Comment(unsigned char) { sawComment_ = true; }
    void CodeRun(const unsigned char*, std::size_t) { sawCode_ = true; }
    void CommentRun(const unsigned char*, std::size_t) { sawComment_ = true; }
    void EndLine()
    {
        sourceLines_ += sawCode_;
        commentLines_ += sawComment_;
        sawCode_ = sawComment_ = false;
    }
    void FinishFile(std::int64_t& sourceLines, std::int64_t& commentLines)
    {
        sourceLines += sourceLines_;
        commentLines += commentLines_;
    }

private:
    std::int64_t sourceLines_ = 0;
    std::int64_t commentLines_ = 0;
    bool sawCode_ = false;
    bool sawComment_ = false;
};

}  // namespace ruvo
