/*
 * Gives a failed file one fixed word by the first test that matches: broken link, then the kind of
 * failure, then rejection, then errno.
 */
#include "results/reason_codes.h"

#include <cerrno>

namespace ruvo {

std::string_view ReasonCode(const FileError& error, bool rejected, bool brokenLink)
{
    if (brokenLink) return "brokenLink";
    switch (error.failure) {
    case FileFailure::Binary: return "binary";
    case FileFailure::NotRegularFile: return "notRegularFile";
    case FileFailure::LinkOnTheWay: return "linkOnTheWay";
    case FileFailure::ChangedSinceRead: return "changedSinceRead";
    case FileFailure::NulInLineList: return "nulInLineList";
    case FileFailure::System: break;
    }
    // Reached only for FileFailure::System: a rejected file is "notCounted" whatever its
    // errorNumber, while a rejected binary has already returned "binary".
    if (rejected) return "notCounted";
    switch (error.errorNumber) {
    case ENOENT:
    case ENOTDIR: return "notFound";
    case EACCES:
    case EPERM: return "permission";
    case ELOOP: return "brokenLink";
    case EISDIR: return "notRegularFile";
    default: break;
    }
    return "systemError";
}

}  // namespace ruvo
