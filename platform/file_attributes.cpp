#include "platform/file_attributes.h"

#include <sys/types.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace ruvo {

namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

// What `get` gives, asked for its size first and asked again should it
// grow between the two calls. 0, or the errno.
template <typename Get>
int Fetch(std::string& bytes, const Get& get)
{
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0) return errno;
        bytes.resize(static_cast<std::size_t>(size));
        const ssize_t n = get(bytes.data(), bytes.size());
        if (n >= 0) {
            bytes.resize(static_cast<std::size_t>(n));
            return 0;
        }
        if (errno != ERANGE) return errno;
    }
}

}  // namespace

int CopyExtendedAttributes(const std::string& from, int to)
{
    std::string names;
    const int listed = Fetch(names, [&](char* list, std::size_t size) { return llistxattr(from.c_str(), list, size); });
    // A file system without attributes, or a target gone, has none to keep.
    if (listed == ENOTSUP || listed == ENOENT) return 0;
    if (listed != 0) return listed;
    bool hasAccessAcl = false;
    std::string value;
    std::string present;
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1) {
        const char* name = names.c_str() + at;
        hasAccessAcl = hasAccessAcl || std::strcmp(name, kAccessAcl) == 0;
        const auto get = [&](char* bytes, std::size_t size) { return lgetxattr(from.c_str(), name, bytes, size); };
        if (const int failure = Fetch(value, get)) return failure;
        // One the new file already has, as a label its folder gave it, need not be set.
        const auto getPresent = [&](char* bytes, std::size_t size) { return fgetxattr(to, name, bytes, size); };
        if (Fetch(present, getPresent) == 0 && present == value) continue;
        if (fsetxattr(to, name, value.data(), value.size(), 0) != 0) return errno;
    }
    if (!hasAccessAcl && fremovexattr(to, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP) return errno;
    return 0;
}

}  // namespace ruvo
