#include "engine/file_family.h"

#include <string>

#include "platform/path_parts.h"

namespace ruvo {

FileFamily FamilyOfPath(std::string_view path)
{
    const std::string extension = LowerAscii(SplitPath(path).extension);
    for (const CountedExtension& counted : kCountedExtensions) {
        if (extension == counted.extension) return counted.family;
    }
    return FileFamily::NotCounted;
}

}  // namespace ruvo
