// SPDX-License-Identifier: MIT
#pragma once
// Sets the messages' language variable for one scope and puts the former value back.
#include <cstdlib>
#include <optional>
#include <string>

namespace vordalix::test {

class ScopedLanguage {
public:
    explicit ScopedLanguage(const char* language)
    {
        if (const char* old = std::getenv("LANGUAGE"))
            old_ = old;
        ::setenv("LANGUAGE", language, 1);
    }
    ~ScopedLanguage()
    {
        if (old_)
            ::setenv("LANGUAGE", old_->c_str(), 1);
        else
            ::unsetenv("LANGUAGE");
    }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    std::optional<std::string> old_;
};

}  // namespace vordalix::test
