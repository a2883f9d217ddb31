/*
 * Makes FileError values and words them in Japanese. A failure of the program's own gets a fixed
 * sentence, while a System one goes on to the errno wording, the one place where errorNumber is
 * used.
 */
#include "platform/file_error.h"

#include <cerrno>
#include <cstring>

namespace ruvo {

std::string ErrorReason(int errorNumber)
{
    switch (errorNumber) {
    case ENOENT: return "ファイルまたはフォルダーが見つかりません";
    case EACCES:
    case EPERM: return "アクセスが許可されていません";
    case EISDIR: return "ファイルではなくフォルダーです";
    case ENOTDIR: return "パスの途中にフォルダーでないものがあります";
    case ENAMETOOLONG: return "パスが長すぎます";
    case ENOSPC: return "ディスクの空き容量が足りません";
    case EDQUOT: return "ディスクの使用量の上限を超えました";
    case EROFS: return "読み取り専用の場所です";
    case EIO: return "入出力エラーが発生しました";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます";
    case ELOOP: return "シンボリックリンクが循環しています";
    case EFBIG: return "ファイルが大きすぎます";
    case ETXTBSY:
    case EBUSY: return "ファイルが使用中です";
    default: break;
    }
    // An errno without a sentence above still gets its number's text from strerror, which follows
    // the process locale and so need not be Japanese.
    return std::string("システムエラー (") + std::strerror(errorNumber) + ")";
}

std::string JapaneseReason(const FileError& error)
{
    switch (error.failure) {
    case FileFailure::NotRegularFile: return "通常のファイルではありません";
    case FileFailure::LinkOnTheWay: return "検索の途中でフォルダーがシンボリックリンクに置き換えられました";
    case FileFailure::ChangedSinceRead: return "読み込んだ後でファイルが変更されました";
    case FileFailure::Binary: return "バイナリファイルです";
    case FileFailure::NulInLineList: return "1 行に 1 つのパスを書いた一覧に NUL があります";
    // Leaves the switch because the reason lies in errorNumber, not in the kind.
    case FileFailure::System: break;
    }
    return ErrorReason(error.errorNumber);
}

FileError FileErrorFor(std::string path, int errorNumber) { return FileError{std::move(path), errorNumber}; }

FileError FileErrorFor(std::string path, FileFailure failure) { return FileError{std::move(path), 0, failure}; }

// Call this straight after the failed call: another library call in between may overwrite errno.
FileError FileErrorFromErrno(std::string path) { return FileErrorFor(std::move(path), errno); }

std::string FailureMessage(std::string_view what, const FileError& error)
{
    std::string text(what);
    text += "\n";
    text += error.path;
    text += "\n理由: ";
    text += JapaneseReason(error);
    return text;
}

}  // namespace ruvo
