#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string_view>

namespace ruvo {

// These return 0, or the errno of what failed.

// All of `bytes`, however many writes it takes: at the file's offset, or
// at `*at` (moved on past them) where `at` is given.
int WriteAll(int fd, std::string_view bytes, off_t* at = nullptr);

// fsync, where the file system can sync at all.
int SyncFile(int fd);

// Content handed out in order, part by part, to `part`; false when reading
// it failed or `part` stopped.
using PartReader = std::function<bool(const std::function<bool(std::string_view part)>& part)>;

// Makes the `size` bytes of `read` the content of the regular file `fd`,
// written over its own and synced. They are read through once and room
// for them is taken first, so that content that cannot be read back, a
// full disk or a file size limit fails before any byte of the old content
// is touched; only a failure while they are written can leave it part
// written.
int WriteOver(int fd, std::uint64_t size, const PartReader& read);

// The content of `fd` from its start, for a PartReader; false when `part`
// stopped or a read failed, whose errno then goes to `failure` if given.
bool ReadFileBack(int fd, const std::function<bool(std::string_view part)>& part, int* failure = nullptr);

}  // namespace ruvo
