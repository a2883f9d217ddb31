#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace ruvo {

// The program's texts are UTF-8 bytes; Qt's are QStrings. Paths are bytes
// of the file system and go through QFile::encodeName/decodeName instead.
inline QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToUtf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace ruvo
