#pragma once

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ruvo::test {

// An environment variable a test changes, put back as it was afterwards.
class ScopedVariable {
public:
    explicit ScopedVariable(const char* name) : name_(name)
    {
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~ScopedVariable()
    {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

    void Set(const std::string& value) const { setenv(name_, value.c_str(), 1); }
    void Clear() const { unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// The process's umask for the length of a test.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : saved_(umask(mask)) {}
    ~UmaskScope() { umask(saved_); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t saved_;
};

}  // namespace ruvo::test
