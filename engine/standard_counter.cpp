#include "engine/standard_counter.h"

namespace ruvo {

void StandardLineCounter::Begin(SourceLanguage, TextEncoding) {}

void StandardLineCounter::Feed(const unsigned char*, std::size_t) {}

StandardCounts StandardLineCounter::Finish() { return {}; }

}  // namespace ruvo
