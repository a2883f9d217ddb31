#pragma once

#include <string>

namespace ruvo {

// Why a repository cannot be used.
struct GitProblem {
    enum class Kind {
        NoWorkTree,  // no repository around the folder, a bare one, or the folder is in the git folder
        NotOwned,    // another user's repository that safe.directory does not name
        Unreadable,  // libgit2 failed
    };
    Kind kind = Kind::Unreadable;
    std::string detail;  // NotOwned: the repository's folder; Unreadable: libgit2's words
};

}  // namespace ruvo
