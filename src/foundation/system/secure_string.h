#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/object.h"

namespace Extension::Lumo3D {

/// A read-only text that no log prints, and whose memory is wiped when it goes.
class SecureString final : public Object {
public:
    explicit SecureString(std::string_view text) : characters(text.begin(), text.end()) {}
    SecureString(const SecureString&) = delete;
    ~SecureString() override;

    std::string Reveal() const { return {characters.begin(), characters.end()}; }

private:
    std::vector<char> characters;
};

namespace LumoExtension {

Ref<SecureString> ToSecureString(std::string_view text);
/// Throws for an empty Ref.
std::string ToPlainString(const Ref<SecureString>& text);

}

}
