/*
 * Wraps a text in a shared object that clears its own characters on destruction, and hands the
 * text out as a separate plain copy.
 */
#include "foundation/system/secure_string.h"

#include <cstring>

namespace Extension::Lumo3D {

SecureString::~SecureString() {
    // A compiler could drop a plain memset on memory that is about to be freed; explicit_bzero is
    // kept.
    if (!characters.empty()) explicit_bzero(characters.data(), characters.size());
}

Ref<SecureString> LumoExtension::ToSecureString(std::string_view text) { return MakeRef<SecureString>(text); }

std::string LumoExtension::ToPlainString(const Ref<SecureString>& text) {
    if (!text) throw ArgumentNullException("SECURESTRING_TO_STRING");
    return text->Reveal();
}

}
