#pragma once

namespace ruvo {

// How a source file's bytes spell its characters, as SourceReader decides
// from the whole content: UTF-8 when all of it is, else CP932.
enum class TextEncoding { Utf8, Cp932 };

}  // namespace ruvo
