#pragma once

#include <optional>

#include "core/services/internal_singleton.h"
#include "runtime/delegate.h"
#include "runtime/ordered_map.h"

namespace Program::Core {

/// An absolute address, taken apart.
struct Uri {
    static std::optional<Uri> Parse(const std::string& text);

    std::string text;
    /// In lower case, like the host.
    std::string scheme;
    /// Nothing when no "//" follows the scheme.
    std::optional<std::string> host;
    std::string pathAndQuery;
};

/// Hands a link to the handler of its scheme. Nothing is thrown or logged; both callbacks may be empty.
class UriHandler : public InternalSingleton<UriHandler> {
public:
    /// The kind of link that a handler saw.
    enum class ExecuteResult { NullOrEmptyUri, UnknownUri, Web };

    using ResultCallback = Delegate<void(ExecuteResult)>;
    using DoneCallback = Delegate<void(bool)>;
    /// Gives true when the link was carried out, and tells `DoneCallback` the same.
    using ExecuteFunction = Delegate<bool(const Uri&, const ResultCallback&, const DoneCallback&)>;

    /// `scheme` is in lower case.
    static void Regist(const std::string& scheme, ExecuteFunction function) {
        Singleton().map.Set(scheme, std::move(function));
    }
    static bool Unregist(const std::string& scheme) { return Singleton().map.Remove(scheme); }
    static void UnregistAll() { Singleton().map.Clear(); }

    static int Count() { return Singleton().map.Count(); }
    static List<std::string> Schemes() { return Singleton().map.Keys(); }
    static List<ExecuteFunction> Functions() { return Singleton().map.Values(); }
    static ExecuteFunction GetFunction(const std::string& scheme) { return Singleton().map.GetOrDefault(scheme); }

    static bool Execute(const std::string& uriRaw, const ResultCallback& executeResult = {},
                        const DoneCallback& doneCallback = {});

private:
    void CloseSingleton() override { map.Clear(); }

    OrderedMap<std::string, ExecuteFunction> map;
};

/// Registers the standard handlers while it is open: the browser for web addresses, and the app's own scheme.
class UriImpl : public InternalSingleton<UriImpl> {
    void OpenSingleton() override;
    void CloseSingleton() override;
};

}
