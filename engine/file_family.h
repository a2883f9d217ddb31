#pragma once

#include <string_view>

namespace ruvo {

enum class FileFamily { CFamily, Html, NotCounted };

// The family by the path's extension, compared after ASCII lower-casing:
// ".c", ".pc", ".cpp", ".java", ".h" and ".html", ".htm". The folder scan
// and the count run accept the same seven.
FileFamily FamilyOfPath(std::string_view path);

// Why a file of another extension is not counted.
inline constexpr std::string_view kNotCountedMessage = "指定外のファイルなので計算されませんでした。";

}  // namespace ruvo
