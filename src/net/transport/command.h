#pragma once

#include <tuple>

#include "net/transport/http_client.h"
#include "runtime/format.h"

/// Turns a finished call into the typed value that its caller wants.
///
/// A result that cannot be read as that value (of another kind, out of range, a record without its identity, or missing
/// where a plain value is wanted) makes the call fail with BAD_REQUEST, as a reply that is no JSON does: it goes to the
/// error policy, which offers to send it again, and reaches the callback only if the policy passes it on. A missing
/// document (an object, list or map) reads as none, since some calls answer nothing when there is nothing. The callback
/// of a failed call gets an empty value, so the outcome must be read from the handle.
namespace Program::Core::Web::Command {

template <class... T>
using ValueCallback = Delegate<void(Ref<HttpHandler>, T...)>;
template <class T>
using ObjectCallback = ValueCallback<Ref<T>>;
template <class T>
using ListCallback = ObjectCallback<List<T>>;
template <class Key, class Value>
using MapCallback = ObjectCallback<OrderedMap<Key, Value>>;

namespace Detail {

/// Logs why, and hands the call on as a failure.
void FailUnreadable(const Ref<HttpHandler>& handle, std::string_view why);

/// Empty when the result could not be read, and the call has failed instead.
template <class T>
std::optional<T> Read(const Ref<HttpHandler>& handle, auto read) {
    if (!handle->IsSucceed()) return T{};
    try {
        return read(*handle->Response());
    } catch (const JsonException& error) {
        FailUnreadable(handle, error.Message());
    } catch (const std::bad_alloc&) {
        FailUnreadable(handle, "out of memory");
    }
    return std::nullopt;
}

template <class T>
void OnDocument(const Ref<HttpHandler>& handle, const ObjectCallback<T>& callback, Json::Type kind) {
    if (!callback) return;
    const auto read = [kind](const HttpResponse& reply) { return reply.ToResultObject(kind).As<Ref<T>>(); };
    if (const auto value = Read<Ref<T>>(handle, read)) callback(handle, *value);
}

template <class T>
T Member(const HttpResponse& reply, std::string_view key) {
    return reply.ToResultObject(Json::Type::Object).Get<T>(key);
}

template <class T>
void OnValue(const Ref<HttpHandler>& handle, const ValueCallback<T>& callback, auto check) {
    if (!callback) return;
    const auto read = [check](const HttpResponse& reply) {
        T value = reply.ToResultValue<T>();
        check(reply.Result(), value);
        return value;
    };
    std::optional<T> value = Read<T>(handle, read);
    if (!value) return;
    // The optional form is never empty: zero stands in for the result of a failed call.
    if constexpr (requires { value->emplace(); }) {
        if (!*value) value->emplace();
    }
    callback(handle, *value);
}

}

void OnResponse(const Ref<HttpHandler>& handle, const HttpCallback& callback);
void OnResponseString(const Ref<HttpHandler>& handle, const ValueCallback<std::string>& callback);

template <class T>
void OnResponseObject(const Ref<HttpHandler>& handle, const ObjectCallback<T>& callback) {
    Detail::OnDocument<T>(handle, callback, Json::Type::Object);
}

template <class T>
void OnResponseList(const Ref<HttpHandler>& handle, const ListCallback<T>& callback) {
    Detail::OnDocument<List<T>>(handle, callback, Json::Type::Array);
}

template <class T>
void OnResponseArray(const Ref<HttpHandler>& handle, const ListCallback<T>& callback) {
    OnResponseList<T>(handle, callback);
}

template <class Key, class Value>
void OnResponseDictionary(const Ref<HttpHandler>& handle, const MapCallback<Key, Value>& callback) {
    Detail::OnDocument<OrderedMap<Key, Value>>(handle, callback, Json::Type::Object);
}

template <class T>
void OnResponseValue(const Ref<HttpHandler>& handle, const ValueCallback<T>& callback) {
    Detail::OnValue<T>(handle, callback, [](const Json&, const T&) {});
}

/// As OnResponseValue, for a result that makes no sense outside [Min, Max].
template <class T, T Min, T Max>
void OnResponseValueWithin(const Ref<HttpHandler>& handle, const ValueCallback<T>& callback) {
    Detail::OnValue<T>(handle, callback, [](const Json& result, const T& value) {
        if (value < Min || value > Max) result.ThrowMismatch(Format("a value from {0} to {1}", Min, Max));
    });
}

/// A missing member reads as its type's empty value.
template <class T1, class T2>
void OnResponseParse2(const Ref<HttpHandler>& handle, const ValueCallback<T1, T2>& callback, std::string_view key1,
                      std::string_view key2) {
    using Detail::Member;
    if (!callback) return;
    const auto read = [key1, key2](const HttpResponse& reply) {
        return std::tuple(Member<T1>(reply, key1), Member<T2>(reply, key2));
    };
    if (const auto values = Detail::Read<std::tuple<T1, T2>>(handle, read)) {
        std::apply([&](const T1& first, const T2& second) { callback(handle, first, second); }, *values);
    }
}

template <class T1, class T2, class T3>
void OnResponseParse3(const Ref<HttpHandler>& handle, const ValueCallback<T1, T2, T3>& callback, std::string_view key1,
                      std::string_view key2, std::string_view key3) {
    using Detail::Member;
    if (!callback) return;
    const auto read = [key1, key2, key3](const HttpResponse& reply) {
        return std::tuple(Member<T1>(reply, key1), Member<T2>(reply, key2), Member<T3>(reply, key3));
    };
    if (const auto values = Detail::Read<std::tuple<T1, T2, T3>>(handle, read)) {
        std::apply([&](const T1& first, const T2& second, const T3& third) { callback(handle, first, second, third); },
                   *values);
    }
}

}
