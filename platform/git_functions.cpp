#include "platform/git_functions.h"

#include <dlfcn.h>

namespace ruvo {

#define RUVO_DEFINE_GIT_FUNCTION(name) decltype(&::name) name = nullptr;
RUVO_GIT_FUNCTIONS(RUVO_DEFINE_GIT_FUNCTION)
#undef RUVO_DEFINE_GIT_FUNCTION

namespace {

// The library the headers were made for: another soname may differ in
// what these functions take.
constexpr const char* kLibraryName = "libgit2.so." LIBGIT2_SOVERSION;

std::string LoaderError()
{
    const char* words = ::dlerror();
    return words != nullptr ? words : kLibraryName;
}

struct LoadedLibrary {
    std::string failure;

    LoadedLibrary()
    {
        // Never closed: libgit2 keeps threads' state until the process ends.
        void* library = ::dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) {
            failure = LoaderError();
            return;
        }
#define RUVO_RESOLVE_GIT_FUNCTION(name)                                                   \
    name = reinterpret_cast<decltype(&::name)>(::dlsym(library, #name));                  \
    if (name == nullptr) {                                                                \
        failure = LoaderError();                                                          \
        return;                                                                           \
    }
        RUVO_GIT_FUNCTIONS(RUVO_RESOLVE_GIT_FUNCTION)
#undef RUVO_RESOLVE_GIT_FUNCTION
    }
};

}  // namespace

bool LoadGitLibrary(std::string& failure)
{
    static const LoadedLibrary loaded;
    failure = loaded.failure;
    return failure.empty();
}

}  // namespace ruvo
