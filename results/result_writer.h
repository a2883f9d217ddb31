#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_error.h"
#include "results/file_results.h"
#include "results/output_sink.h"

namespace ruvo {

// Writes a run's output as its files come, in their order; what it holds
// back does not grow with the number of files.
class ResultWriter {
public:
    virtual ~ResultWriter() = default;
    // A file's share of the output, made on any thread, several at once.
    virtual void Shape(const FileView& file, std::string& piece) const = 0;
    // False when a share costs less to make than to hand from thread to
    // thread: Shape is then called in order, just before Add.
    virtual bool ShapesInParallel() const { return true; }
    // The next file in order: what counting it gave, and the share Shape made of it.
    virtual void Add(const CountedFile& counted, std::string_view piece) = 0;
    // A place given, listed or met that could not be reached, at its turn:
    // only the JSON names it (stderr tells it anyway).
    virtual void Unreached(const FileError& /*error*/, bool /*brokenLink*/) {}
    // After the last file: the totals and whatever closes the output.
    virtual void Finish(const RunTotals& totals) = 0;
};

}  // namespace ruvo
