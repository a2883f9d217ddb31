#pragma once

#include <array>
#include <string_view>

namespace ruvo {

enum class FileFamily { CFamily, Html, NotCounted };

struct CountedExtension {
    std::string_view extension;  // lower case, dot included
    FileFamily family;
};

// The extensions the tool counts, in the order it names them to the user.
// The folder search lists, and the counter reads, exactly these.
inline constexpr std::array<CountedExtension, 7> kCountedExtensions = {{
    {".c", FileFamily::CFamily},
    {".pc", FileFamily::CFamily},
    {".cpp", FileFamily::CFamily},
    {".java", FileFamily::CFamily},
    {".h", FileFamily::CFamily},
    {".html", FileFamily::Html},
    {".htm", FileFamily::Html},
}};

// The family by the path's extension, compared after ASCII lower-casing.
FileFamily FamilyOfPath(std::string_view path);

// Why a file of another extension is not counted.
inline constexpr std::string_view kNotCountedMessage = "指定外のファイルなので計算されませんでした。";

}  // namespace ruvo
