/*
 * Renders localised records onto Text components and renders them again on a language change.
 * Every setter ends in UpdateLocale, which asks the record for its string. Enabled components sit
 * in the manager's list, and UILocaleManager::UpdateLocale walks it.
 */
#include "view/text/ui_locale.h"

#include "runtime/any.h"
#include "view/text/texts.h"

namespace Program::View {

REGISTER_COMPONENT(UILocale, Optional(target), data);

namespace {

[[clang::no_destroy]] List<Handle<UILocaleManager::IListener>> listeners;
/// Every formatted rendering fills this one list, so that none of them makes its own.
[[clang::no_destroy]] List<Any> buffer;

}

std::string UILocale::Value::Get() const { return raw ? text : Texts::Get(code, std::to_string(code)); }

UILocale::Data::Data(bool isFormat, int32_t valueCount, CallbackUpdateLocale callback)
    : format(isFormat), text(static_cast<TextId>(Model::Domain::Code::LocaleCode::UNDEFINED)),
      callback(std::move(callback)) {
    if (valueCount < 1) return;
    values = MakeRef<List<Value>>();
    for (int32_t i = 0; i < valueCount; ++i) values->Add(Value());
}

std::string UILocale::Data::GetString() {
    // The callback runs before the shared buffer is touched, so it may change the values or render
    // another record.
    callback.CallIfSet(*this);
    if (format && values) {
        buffer.Clear();
        for (const Value& value : *values) buffer.Add(value.Get());
        // "{0}/{1}" with the values 3 and 10 gives "3/10"; with an empty list the text is returned
        // unformatted. The leading :: is needed because UILocale has a Format member of its own.
        if (!buffer.IsEmpty()) return ::Format(text.Get(), buffer);
    }
    return text.Get();
}

void UILocale::SetDatas(Data value) {
    data = std::move(value);
    UpdateLocale();
}

void UILocale::SetFormat(bool value) {
    data.format = value;
    UpdateLocale();
}

void UILocale::SetText(Value value) {
    data.text = std::move(value);
    UpdateLocale();
}

void UILocale::SetValues(Ref<List<Value>> value) {
    data.values = std::move(value);
    UpdateLocale();
}

void UILocale::UpdateLocale() {
    if (!target) target = GetComponent<Engine::Text>();
    if (!target) return;
    const std::string rendered = data.GetString();
    target->SetText(rendered);
}

void UILocale::OnEnable() {
    UILocaleManager::Register(Handle<IUpdateLocaleListener>(this));
    // Catches up with a language change that happened while the component was disabled and
    // unregistered.
    UpdateLocale();
}

void UILocale::OnDisable() { UILocaleManager::Unregister(Handle<IUpdateLocaleListener>(this)); }

void UILocaleManager::Register(const Handle<IListener>& item) {
    if (item && !listeners.Contains(item)) listeners.Add(item);
}

void UILocaleManager::Unregister(const Handle<IListener>& item) { listeners.Remove(item); }

void UILocaleManager::UpdateLocale() {
    // Walks a copy, because a listener may register or unregister during its update, which would
    // disturb a loop over the list itself.
    for (const Handle<IListener>& listener : List<Handle<IListener>>(listeners)) {
        if (listener) listener->OnUpdateLocale();
    }
}

void UILocaleManager::Clear() { listeners.Clear(); }

int32_t UILocaleManager::Count() { return listeners.Count(); }

}
