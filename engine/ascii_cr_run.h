#pragma once

#include <cstddef>

#include "engine/byte_masks.h"

namespace ruvo {

// How many bytes from `data` on are ASCII (below 0x80) and not CR: what the
// UTF-8 check and the CR LF translation both pass over, found in one pass.
std::size_t AsciiRunWithoutCr(MaskKernel kernel, const unsigned char* data, std::size_t size);

}  // namespace ruvo
