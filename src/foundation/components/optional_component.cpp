/*
 * Answers whether a node's option text contains a keyword.
 */
#include "foundation/components/optional_component.h"

#include "runtime/text/strings.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(OptionalComponent, options, Optional(specificComponents));

bool OptionalComponent::HasOption(std::string_view keyword) const {
    // Without options the answer is false for any keyword, even an empty one.
    return !options.empty() && ContainsText(options, keyword);
}

}
