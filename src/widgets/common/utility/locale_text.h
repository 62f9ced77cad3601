#pragma once

#include "content/domain/type/text_id.h"
#include "runtime/any.h"
#include "runtime/delegate.h"
#include "runtime/list.h"
#include "view/text/ui_locale.h"

namespace Program::View::Extensions {

/// A text of the localised table by id, with the values that its format takes, or a callback that writes the text
/// each time it is shown. What the view utilities give; a label takes it as ToData().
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
    /// For a UILocale: the empty text hides the label, a callback renders at each showing, and values are written as
    /// text now.
    UILocale::Data ToData() const;
};

}
