#pragma once

#include <cstdint>

namespace ruvo {

// What one line has shown so far under the standard rules.
struct LineMarks {
    bool any = false;      // a byte at all, blank or not
    bool code = false;     // a non-blank byte outside comments
    bool comment = false;  // a non-blank byte inside a comment, markers included
};

// The lines of one file, each taken when it ends.
struct LineTally {
    std::int64_t source = 0;
    std::int64_t comment = 0;
    std::int64_t blank = 0;
    std::int64_t total = 0;

    void Add(const LineMarks& line)
    {
        ++total;
        source += line.code ? 1 : 0;
        comment += line.comment ? 1 : 0;
        blank += line.code || line.comment ? 0 : 1;
    }
};

}  // namespace ruvo
