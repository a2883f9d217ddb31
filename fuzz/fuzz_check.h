#pragma once

#include <cstdio>

// Fuzzers must stop on a broken invariant in every build type, so this is
// not assert(): the message says which one before the trap.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            __builtin_trap();                                                                  \
        }                                                                                      \
    } while (false)
