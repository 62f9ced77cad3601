#include "widgets/common/utility/locale_text.h"

#include "content/services/locale.h"
#include "runtime/format.h"

namespace Program::View::Extension {

std::string LocaleText::Render() const {
    if (render) return render();
    if (empty || code == 0) return {};
    const std::string format = Model::Service::Content::Locale::Get(code);
    return values.IsEmpty() ? format : Format(format, values);
}

}
