#include "commands/save_texts.h"

#include <string>

#include "engine/file_family.h"
#include "platform/file_error.h"

namespace ruvo {

ReasonTexts JapaneseReasonTexts()
{
    return {std::string(kNotCountedMessage), [](const FileError& error) { return JapaneseReason(error); }};
}

}  // namespace ruvo
