#pragma once

#include <concepts>
#include <string>

#include "content/domain/code/locale_code.h"
#include "content/domain/type/text_id.h"
#include "engine/ui/text.h"
#include "engine/scene/component.h"
#include "runtime/delegate.h"
#include "runtime/format.h"

namespace Program::View {

/// What renders again when the player's language changes.
class IUpdateLocaleListener {
public:
    virtual ~IUpdateLocaleListener() = default;
    virtual void OnUpdateLocale() = 0;
};

/// Puts a text described by a UILocale::Data on the Text of its node. Ids are looked up whenever it renders, so what
/// it shows follows the player's language: while enabled it is registered with UILocaleManager, which renders every
/// registered text again after the language's table changes.
class UILocale : public Engine::Component, public IUpdateLocaleListener {
    COMPONENT(UILocale, Engine::Component);

public:
    using TextId = Model::Domain::TextId;
    using Codes = Model::Domain::Code::LocaleCode::Codes;

    /// One piece of text: the string itself, or the localised text of an id.
    struct Value {
        static Value Empty() { return Value(std::string()); }

        /// All zero: not raw, id 0, no text. That is what a list of placeholders holds.
        Value() = default;
        explicit Value(TextId code) : raw(false), code(code) {}
        explicit Value(std::string value) : raw(true), code(Model::Domain::Code::LocaleCode::UNDEFINED), text(std::move(value)) {}

        bool Raw() const { return raw; }
        void SetRaw(bool value) { raw = value; }
        TextId Code() const { return code; }
        void SetCode(TextId value) {
            code = value;
            raw = false;
        }
        const std::string& Text() const { return text; }
        void SetText(std::string value) {
            text = std::move(value);
            raw = true;
        }

        /// The text, or the id's text in the player's language; an id without one shows its digits.
        std::string Get() const;

        bool operator==(const Value&) const = default;

        bool raw = false;
        TextId code = 0;
        std::string text;
        STRUCT_FIELDS(raw, code, text);
    };

    /// What a label shows: a text, or a format filled with values. Copies share their list of values, so a view that
    /// changes one of them changes it for whoever gave it the record too.
    struct Data {
        /// May rewrite the record, which keeps the change, before each rendering.
        using CallbackUpdateLocale = Delegate<void(Data&)>;

        /// No list of values, and an empty raw text.
        static Data Empty() {
            Data data;
            data.text = Value::Empty();
            return data;
        }

        /// All zero, with no list of values.
        Data() = default;
        explicit Data(TextId code) : text(code), values(MakeRef<List<Value>>()) {}
        explicit Data(std::string raw) : text(std::move(raw)), values(MakeRef<List<Value>>()) {}
        explicit Data(const char* raw) : Data(std::string(raw)) {}
        explicit Data(CallbackUpdateLocale callback)
            : text(Value::Empty()), values(MakeRef<List<Value>>()), callback(std::move(callback)) {}
        /// Placeholders: `valueCount` all-zero values that the caller fills in, or no list below 1.
        Data(bool isFormat, int32_t valueCount, CallbackUpdateLocale callback);

        /// A format with its values. A text id among them is looked up when the record renders; any other value is
        /// turned into text now, so a number keeps the digits it had.
        template <class Main, class... Args>
            requires std::constructible_from<Value, Main>
        static Data Formatted(Main main, const Args&... args) {
            Data data{Value(std::move(main))};
            data.format = true;
            data.AddValues(args...);
            return data;
        }

        template <class... Args>
        void AddValues(const Args&... args) {
            values = values ? values : MakeRef<List<Value>>();
            values->Clear();
            (values->Add(Convert(args)), ...);
        }

        template <class T>
        static Value Convert(const T& arg) {
            if constexpr (std::same_as<T, Codes>) {
                return Value(static_cast<TextId>(arg));
            } else if constexpr (std::same_as<T, Value>) {
                return arg;
            } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
                return Value(std::string(std::string_view(arg)));
            } else {
                return Value(ToText(arg));
            }
        }

        /// Renders the record, running its callback first. Throws FormatException when the format does not suit the
        /// values.
        std::string GetString();

        /// True exactly when there is no list of values: such a label is meant to be hidden.
        static bool IsEmpty(const Data& data) { return !data.values; }

        bool format = false;
        Value text;
        Ref<List<Value>> values;
        CallbackUpdateLocale callback;
        STRUCT_FIELDS(format, text);

    private:
        explicit Data(Value main) : text(std::move(main)), values(MakeRef<List<Value>>()) {}
    };

    const Handle<Engine::Text>& Target() const { return target; }
    const Data& Datas() const { return data; }
    void SetDatas(Data value);
    bool Format() const { return data.format; }
    void SetFormat(bool value);
    const Value& Text() const { return data.text; }
    void SetText(Value value);
    const Ref<List<Value>>& Values() const { return data.values; }
    void SetValues(Ref<List<Value>> value);

    /// Renders again, for callers that changed one of the values in place. The Text keeps what it had when the
    /// format fails, and the error reaches the caller.
    void UpdateLocale();

    void OnUpdateLocale() override { UpdateLocale(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    Handle<Engine::Text> target;
    Data data;
};

/// The localised texts that are shown, so that a new language reaches them all. Each is in the list once, in the
/// order in which they registered.
class UILocaleManager {
public:
    using IListener = IUpdateLocaleListener;

    static void Register(const Handle<IListener>& item);
    static void Unregister(const Handle<IListener>& item);
    /// Renders every registered text, in the order they registered. Those that register meanwhile wait for the next
    /// time.
    static void UpdateLocale();
    /// Texts registered so far come back when they are next enabled.
    static void Clear();
    static int32_t Count();
};

}
