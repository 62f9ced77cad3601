#pragma once

#include "content/domain/type/text_id.h"
#include "runtime/any.h"
#include "runtime/delegate.h"
#include "runtime/list.h"

namespace Program::View::Extension {

/// A text of the localised table by id, with the values that its format takes, or a callback that writes the text
/// each time it is shown. What the view utilities give their labels.
// TODO(overlays): hand these to labels as UILocale::Data once UILocale exists; Render stands in until then
struct LocaleText {
    Model::Domain::TextId code = 0;
    List<Any> values;
    Delegate<std::string()> render;
    /// True for the empty text, which a label hides.
    bool empty = false;

    static LocaleText Empty() {
        LocaleText text;
        text.empty = true;
        return text;
    }
    template <class... Args>
    static LocaleText Of(Model::Domain::TextId code, const Args&... args) {
        LocaleText text;
        text.code = code;
        (text.values.Add(Any(args)), ...);
        return text;
    }

    /// In the player's language; an id without a text shows nothing.
    std::string Render() const;
};

}
