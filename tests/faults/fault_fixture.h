#pragma once

#include <dirent.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/file_error.h"
#include "tests/support/scripted_dialogs.h"

namespace ruvo::test {

// The names in `folder`, to see that a failure left nothing behind.
inline std::set<std::string> NamesIn(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* listing = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(listing)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                names.insert(entry->d_name);
            }
        }
        ::closedir(listing);
    }
    return names;
}

// What the user must be told: the caption, the sentence, the file and why.
inline void ExpectMessage(const ScriptedDialogs::Message& message, std::string_view caption, std::string_view what,
                          const std::string& path, int errorNumber)
{
    EXPECT_EQ(message.caption, caption);
    EXPECT_EQ(message.text.rfind(what, 0), 0u) << message.text;
    EXPECT_NE(message.text.find("\n" + path + "\n"), std::string::npos) << message.text;
    EXPECT_NE(message.text.find("理由: " + ErrorReason(errorNumber)), std::string::npos) << message.text;
}

}  // namespace ruvo::test
