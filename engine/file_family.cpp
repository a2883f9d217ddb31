#include "engine/file_family.h"

#include <string>

#include "platform/path_parts.h"

namespace ruvo {

FileFamily FamilyOfPath(std::string_view path)
{
    const std::string extension = LowerAscii(SplitPath(path).extension);
    if (extension == ".html" || extension == ".htm") return FileFamily::Html;
    if (extension == ".c" || extension == ".pc" || extension == ".cpp" || extension == ".java" || extension == ".h") {
        return FileFamily::CFamily;
    }
    return FileFamily::NotCounted;
}

}  // namespace ruvo
