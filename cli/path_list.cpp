/*
 * Reads a whole list of paths from a file or standard input, and splits such bytes into its paths.
 */
#include "cli/path_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace ruvo {

std::vector<std::string> SplitPathList(std::string_view bytes, bool nulSeparated)
{
    const char end = nulSeparated ? '\0' : '\n';
    std::vector<std::string> paths;
    while (!bytes.empty()) {
        const auto at = bytes.find(end);
        // The last path needs no terminator: with none found, substr takes all that is left.
        // "a\n\nb" gives a and b.
        if (at != 0) paths.emplace_back(bytes.substr(0, at));
        bytes.remove_prefix(at == std::string_view::npos ? bytes.size() : at + 1);
    }
    return paths;
}

bool ReadPathList(const std::string& source, std::string& bytes, FileError& error)
{
    const bool standardInput = source == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = FileErrorFromErrno(source);
        return false;
    }
    std::array<char, 65536> buffer;
    ssize_t got = 0;
    while ((got = ::read(fd, buffer.data(), buffer.size())) != 0) {
        if (got > 0) {
            bytes.append(buffer.data(), static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    // got is 0 at the end of input and negative after an error. errno is saved here because close
    // may change it.
    const int readErrno = got < 0 ? errno : 0;
    if (!standardInput) ::close(fd);
    if (readErrno == 0) return true;
    error = FileErrorFor(source, readErrno);
    return false;
}

}  // namespace ruvo
