#pragma once

#include "net/transport/http_client.h"

/// Turns a finished call into the typed value that its caller wants. The callback always runs. Its value is empty when
/// the call failed or the result is missing or does not fit, so the outcome must be read from the handle.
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

void WarnOfMisfit(const HttpHandler& handle, const JsonException& error);

template <class T>
T Read(const Ref<HttpHandler>& handle, auto read) {
    try {
        if (handle->IsSucceed()) return read(*handle->Response());
    } catch (const JsonException& error) {
        WarnOfMisfit(*handle, error);
    }
    return T{};
}

template <class T>
void OnDocument(const Ref<HttpHandler>& handle, const ObjectCallback<T>& callback, Json::Type kind) {
    const auto read = [kind](const HttpResponse& reply) { return reply.ToResultObject(kind).As<Ref<T>>(); };
    if (callback) callback(handle, Read<Ref<T>>(handle, read));
}

template <class T>
T Member(const Ref<HttpHandler>& handle, std::string_view key) {
    return Read<T>(handle, [key](const HttpResponse& reply) { return reply.Result().Get<T>(key); });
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

/// An optional T is always present: zero stands for a missing result.
template <class T>
void OnResponseValue(const Ref<HttpHandler>& handle, const ValueCallback<T>& callback) {
    if (!callback) return;
    T value = Detail::Read<T>(handle, [](const HttpResponse& reply) { return reply.ToResultValue<T>(); });
    if constexpr (requires { value.emplace(); }) {
        if (!value) value.emplace();
    }
    callback(handle, value);
}

template <class T1, class T2>
void OnResponseParse2(const Ref<HttpHandler>& handle, const ValueCallback<T1, T2>& callback, std::string_view key1,
                      std::string_view key2) {
    if (callback) callback(handle, Detail::Member<T1>(handle, key1), Detail::Member<T2>(handle, key2));
}

template <class T1, class T2, class T3>
void OnResponseParse3(const Ref<HttpHandler>& handle, const ValueCallback<T1, T2, T3>& callback, std::string_view key1,
                      std::string_view key2, std::string_view key3) {
    using Detail::Member;
    if (callback) callback(handle, Member<T1>(handle, key1), Member<T2>(handle, key2), Member<T3>(handle, key3));
}

}
