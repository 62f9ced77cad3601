/*
 * Turns a text description into a finished string or into label data; in both, a callback wins
 * over the empty mark, and that over the id.
 */
#include "widgets/common/utility/locale_text.h"

#include "content/services/locale.h"
#include "runtime/format.h"

namespace Program::View::Extensions {

std::string LocaleText::Render() const {
    if (render) return render();
    if (empty || code == 0) return {};
    const std::string format = Model::Service::Content::Locale::Get(code);
    // Without values the text skips Format, so braces in it stay as written.
    return values.IsEmpty() ? format : Format(format, values);
}

UILocale::Data LocaleText::ToData() const {
    if (render) {
        // The lambda owns a copy of the delegate, so the data may outlive this object.
        return UILocale::Data(UILocale::Data::CallbackUpdateLocale(
            [render = render](UILocale::Data& data) { data.text = UILocale::Value(render()); }));
    }
    if (empty) return UILocale::Data::Empty();
    UILocale::Data data(code);
    data.format = !values.IsEmpty();
    for (const Any& value : values) data.values->Add(UILocale::Value(Format("{0}", value)));
    return data;
}

}
