#pragma once

#include <string>

#include "runtime/object.h"

namespace Program::Presents::Helper {

/// The bad-word and emoji tables that text validation asks. The club model installs its own; without one nothing is
/// found and nothing is replaced.
class TextFilter : public Object {
public:
    static Ref<TextFilter> Installed() { return installed; }
    static void Install(Ref<TextFilter> filter) { installed = std::move(filter); }

    virtual bool HasBadWord(const std::string& input) = 0;
    virtual std::string ReplaceBadWord(const std::string& input, const std::string& replace) = 0;
    virtual bool HasBadChatWord(const std::string& input) = 0;
    virtual std::string ReplaceBadChatWord(const std::string& input, const std::string& replace) = 0;
    virtual bool ContainEmoji(const std::string& text) = 0;
    virtual std::string ReplaceEmoji(const std::string& text, const std::string& replace) = 0;

private:
    [[clang::no_destroy]] static inline Ref<TextFilter> installed;
};

}
