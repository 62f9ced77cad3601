#pragma once

#include <typeinfo>

#include "content/files/www_file.h"
#include "content/files/www_file_waiter.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/ordered_set.h"
#include "runtime/type_name.h"

namespace Extension::Lumo3D::Cdn {

/// Resets every kind of CdnResources at once, when the app resets.
class CdnResourcesDisposer {
public:
    using Action = void (*)();

    /// False when the action is already known.
    static bool Regist(Action action);
    /// Runs every action in the order of their registration. An exception ends the walk and reaches the caller.
    static void ResetAll();

private:
    [[clang::no_destroy]] static inline OrderedSet<Action> destructors;
};

/// A named set of resources made from files of the content network, shared and counted by name: a load of a listed
/// name counts one more load and shares the set, an unload counts one back, and the last one destroys the set and
/// releases its resources. T is a Ref to the resource, or text; an empty T is no resource.
template <class T>
class CdnResources : public Object {
public:
    enum class State { Loading = 0, Loaded = 1, Deleted = 2 };

    using LoadRule = Delegate<Ref<WWWFile::Handle>(Ref<WWWFile::Path>)>;
    using ParseRule = Delegate<T(Ref<WWWFile::Handle>)>;
    using UnloadRule = Delegate<void(T)>;
    using OnComplete = Delegate<void(bool)>;
    using OnProgress = Delegate<void(float)>;

    /// One file of the set.
    struct Element {
        Ref<WWWFile::Path> path;
        Ref<WWWFile::Handle> handle;
        T data{};
        operator const T&() const { return data; }
    };

    struct Listener {
        OnComplete onComplete;
        OnProgress onProgress;
    };

    /// One request of LoadMultiple.
    struct Arg {
        std::string name;
        List<Ref<WWWFile::Path>> paths;
        LoadRule loadRule;
        ParseRule parseRule;
        UnloadRule unloadRule;
    };

    /// A listed set counts one more load and is returned; the paths and rules are then ignored. A loaded set calls back
    /// before this returns, with whether every file of it loaded. A set with a failed file fetches that file again
    /// instead of passing its old failure on.
    static Ref<CdnResources> Load(const std::string& name, const List<Ref<WWWFile::Path>>& paths, LoadRule loadRule,
                                  ParseRule parseRule, UnloadRule unloadRule, OnComplete onComplete,
                                  OnProgress onProgress = nullptr) {
        if (const Ref<CdnResources>* listed = table.Find(name)) {
            const Ref<CdnResources> set = *listed;
            switch (set->state) {
                case State::Loading:
                    ++set->loadCount;
                    set->listeners.Add({std::move(onComplete), std::move(onProgress)});
                    return set;
                case State::Loaded:
                    ++set->loadCount;
                    if (!set->succeeded) {
                        set->listeners.Add({std::move(onComplete), std::move(onProgress)});
                        set->StartLoading(true);
                        return set;
                    }
                    onProgress.CallIfSet(1.0f);
                    onComplete.CallIfSet(true);
                    return set;
                case State::Deleted:
                    Log::Warning(Format("CDN_RESOURCES<{0}>:LOAD:BAD_LOGIC:ALREADY_DELETED:NAME:{1}, LOAD_COUNT:{2}",
                                        TypeLabel(), name, set->loadCount));
                    table.Remove(name);
                    break;
                default:
                    throw InvalidOperationException(Format("CDN_RESOURCES<{0}>:LOAD:BAD_LOGIC:UNKNOWN_STATUS:{1}, NAME:{2}",
                                                           TypeLabel(), static_cast<int>(set->state), name));
            }
        }
        CdnResourcesDisposer::Regist(&Reset);
        auto set = MakeRef<CdnResources>();
        set->name = name;
        set->loadRule = std::move(loadRule);
        set->parseRule = std::move(parseRule);
        set->unloadRule = std::move(unloadRule);
        for (const Ref<WWWFile::Path>& path : paths) set->elems.Add({path, nullptr, T{}});
        set->listeners.Add({std::move(onComplete), std::move(onProgress)});
        table.Add(name, set);
        set->StartLoading(false);
        return set;
    }

    /// The sets in the order of the requests. The completion reports true only when every set loaded whole.
    static List<Ref<CdnResources>> LoadMultiple(const List<Arg>& args, OnComplete onComplete,
                                                OnProgress onProgress = nullptr) {
        if (args.IsEmpty()) {
            onProgress.CallIfSet(1.0f);
            onComplete.CallIfSet(true);
            return {};
        }
        struct Counter : Object {
            int done = 0;
            bool succeeded = true;
        };
        const auto counter = MakeRef<Counter>();
        const int count = args.Count();
        List<Ref<CdnResources>> sets;
        for (const Arg& arg : args) {
            OnProgress progress;
            if (onProgress)
                progress = [counter, count, onProgress](float value) {
                    onProgress((static_cast<float>(counter->done) + value) / static_cast<float>(count));
                };
            sets.Add(Load(arg.name, arg.paths, arg.loadRule, arg.parseRule, arg.unloadRule,
                          [counter, count, onComplete](bool result) {
                              counter->succeeded = counter->succeeded && result;
                              if (++counter->done == count) onComplete.CallIfSet(counter->succeeded);
                          },
                          progress));
        }
        return sets;
    }

    /// False when the name is not listed.
    static bool Unload(const std::string& name, bool forceUnload) {
        const Ref<CdnResources> set = table.GetOrDefault(name);
        if (!set) return false;
        if (set->Destroy(forceUnload)) table.Remove(name);
        return true;
    }

    static Ref<CdnResources> GetResources(const std::string& name, bool isLoadedOnly) {
        const Ref<CdnResources> set = table.GetOrDefault(name);
        return set && (!isLoadedOnly || set->state == State::Loaded) ? set : nullptr;
    }

    static List<Ref<CdnResources>> GetResourcesAll(bool isLoadedOnly) {
        List<Ref<CdnResources>> sets;
        for (const auto& [name, set] : table) {
            if (!isLoadedOnly || set->state == State::Loaded) sets.Add(set);
        }
        return sets;
    }

    static bool Contains(const std::string& name) { return table.ContainsKey(name); }

    /// Stops every running load of this kind, counts one load off every listed set (destroying those it was the last
    /// of) and unlists them all.
    static void Reset() {
        ++generation;
        const OrderedMap<std::string, Ref<CdnResources>> listed = std::exchange(table, {});
        for (const auto& [name, set] : listed) set->Destroy(true);
    }

    explicit operator bool() const { return state != State::Deleted; }

    const std::string& Name() const { return name; }
    State GetState() const { return state; }
    int Count() const { return elems.Count(); }
    /// Nothing outside the range.
    const Element* operator[](int index) const {
        return index >= 0 && index < elems.Count() ? &elems[index] : nullptr;
    }
    int GetLoadCount() const { return loadCount; }

    /// Counts one load off; true once the set is deleted. The last one releases the resources, and with `force` the
    /// files' memory-cache entries too. A running load stops without calling its listeners.
    bool Destroy(bool force) {
        if (state == State::Deleted) return true;
        if (--loadCount >= 1) return false;
        loading.Stop();
        listeners.Clear();
        for (Element& element : List<Element>(std::exchange(elems, {}))) {
            if (element.handle) {
                if (force) WWWFile::RemoveRamCache(element.handle->Key());
                element.handle->Dispose();
                element.handle = nullptr;
            }
            unloadRule.CallIfSet(std::exchange(element.data, T{}));
        }
        state = State::Deleted;
        loadCount = 0;
        return true;
    }

    std::string ToString() const override {
        static constexpr const char* states[] = {"Loading", "Loaded", "Deleted"};
        return "{\"name\":" + (name.empty() ? std::string("null") : "\"" + name + "\"") + ", \"state\":\"" +
               states[static_cast<int>(state)] + "\", \"count\":" + std::to_string(elems.Count()) +
               ", \"loadCount\":" + std::to_string(loadCount) + "}";
    }

private:
    static std::string TypeLabel() { return ShortTypeName(typeid(T)); }
    /// A destroyed resource counts as none.
    static bool Present(const T& value) {
        if constexpr (requires { value.empty(); }) {
            return !value.empty();
        } else {
            return static_cast<bool>(value);
        }
    }

    /// With `failedOnly`, only the elements without a resource are fetched again.
    void StartLoading(bool failedOnly) {
        state = State::Loading;
        const int32_t started = generation;
        auto signal = MakeRef<CancellableSignal>(CancellableSignal::BooleanFunction(
            [self = ::Handle<CdnResources>(this), started] {
                return !self || generation != started || self->state == State::Deleted;
            }));
        loading = CoroutineTaskManager::AddTask(Run(signal, failedOnly));
    }

    ::Task Run(Ref<CancellableSignal> signal, bool failedOnly) {
        auto waiter = MakeRef<WWWFileWaiter>();
        for (Element& element : elems) {
            if (failedOnly && Present(element.data)) continue;
            if (element.handle) element.handle->Dispose();
            element.handle = loadRule ? loadRule(element.path) : nullptr;
            if (element.handle) waiter->Add(element.handle);
        }
        waiter->Start();
        ReportProgress(waiter->Progress());
        while (true) {
            co_await NextFrame();
            if (CancellableSignal::IsCancelled(signal)) co_return;
            if (!waiter->IsDone() || waiter->IsUpdating()) {
                ReportProgress(waiter->Progress());
                continue;
            }
            bool result = true;
            for (Element& element : elems) {
                if (Present(element.data)) continue;
                const bool loaded = element.handle && element.handle->Valid() && element.handle->GetData()->Succeed();
                if (loaded && parseRule) element.data = parseRule(element.handle);
                if (!Present(element.data)) result = false;
            }
            succeeded = result;
            state = State::Loaded;
            for (const Listener& listener : std::exchange(listeners, {})) {
                listener.onProgress.CallIfSet(1.0f);
                listener.onComplete.CallIfSet(result);
            }
            co_return;
        }
    }

    void ReportProgress(float value) {
        for (const Listener& listener : List<Listener>(listeners)) listener.onProgress.CallIfSet(value);
    }

    std::string name;
    State state = State::Loading;
    List<Element> elems;
    int loadCount = 1;
    bool succeeded = false;
    LoadRule loadRule;
    ParseRule parseRule;
    UnloadRule unloadRule;
    List<Listener> listeners;
    TaskHandle loading;

    [[clang::no_destroy]] static inline OrderedMap<std::string, Ref<CdnResources>> table;
    static inline int32_t generation = 0;
};

inline bool CdnResourcesDisposer::Regist(Action action) { return destructors.Add(action); }

inline void CdnResourcesDisposer::ResetAll() {
    for (const Action action : List<Action>(destructors.ToList())) action();
}

}
