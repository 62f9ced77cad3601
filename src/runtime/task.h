#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <span>
#include <string_view>

#include "runtime/object.h"
#include "runtime/wait.h"

class TaskHandle;

namespace RuntimeDetail {
struct TaskState;
class TaskPromise;
}

/// A routine that runs in steps, each up to its next `co_await`. It can await:
///
///  - a `Wait`: `NextFrame()`, `Seconds(x)`, `RealSeconds(x)`, `EndOfFrame()`, `FixedStep()`;
///  - another Task, which runs in its place until it ends and whose exceptions it can catch;
///  - a `Ref` to a `Waitable`, a `TaskHandle` or a `Pending`; one that is already done costs no frame.
///
/// Nothing runs until the task is started on a runner or stepped by hand. A member coroutine keeps its Object alive.
/// Whatever could dangle between two steps does not compile: a coroutine lambda, a member of a class that is no Object,
/// and a reference, pointer or view parameter.
class [[nodiscard]] Task {
public:
    Task() = default;
    Task(Task&& other) noexcept = default;
    Task& operator=(Task&& other) noexcept;
    ~Task() { Stop(); }

    /// True until the task has ended or been stopped.
    explicit operator bool() const;

    /// Runs one step and tells whether there is more to come. Keeping timed waits is up to the caller, who can hand
    /// them on with `co_await task.CurrentWait()`; a task that waits for a condition stays where it is until that
    /// holds. An exception ends the task and reaches the caller.
    bool Step();

    /// What the last step ended on; that of the innermost task while one runs in this one's place.
    Wait CurrentWait() const;

    /// Ends the task. Called from inside its own step, it lets that step finish first.
    void Stop();

private:
    friend class TaskHandle;
    friend class RuntimeDetail::TaskPromise;

    std::shared_ptr<RuntimeDetail::TaskState> state;
};

/// Observes a task that someone else runs. It tests false once the task has ended, also when it ended inside the call
/// that started it.
class TaskHandle {
public:
    TaskHandle() = default;
    TaskHandle(std::nullptr_t) {}
    explicit TaskHandle(const Task& task) : state(task.state) {}

    explicit operator bool() const;
    /// Harmless when the task has already ended.
    void Stop() const;

    bool operator==(const TaskHandle& other) const { return state == other.state; }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    std::shared_ptr<RuntimeDetail::TaskState> state;
};

namespace RuntimeDetail {

class TaskPromise {
public:
    struct Pause {
        bool await_ready() const noexcept { return isOver; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}

        bool isOver = false;
    };

    struct NestedPause : Pause {
        void await_resume() const { promise.RethrowNestedFailure(); }

        TaskPromise& promise;
    };

    Task Begin(std::coroutine_handle<> frame, Ref<Object> owner);

    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    Pause await_transform(Wait wait);
    Pause await_transform(const Ref<Waitable>& condition);
    Pause await_transform(const TaskHandle& task);
    NestedPause await_transform(Task nested);

    /// A wait that yields a value, such as Pending.
    template <class Source>
        requires requires(const Source& source) { source.Condition(); }
    auto await_transform(const Source& source) {
        struct ValuePause : Pause {
            auto await_resume() const { return source.Result(); }

            Source source;
        };
        return ValuePause{await_transform(source.Condition()), source};
    }

private:
    void RethrowNestedFailure();

    /// Owns the frame that this promise lives in.
    TaskState* state = nullptr;
};

template <class T>
inline constexpr bool CanDangle = std::is_reference_v<T> || std::is_pointer_v<T>;
template <class Char>
inline constexpr bool CanDangle<std::basic_string_view<Char>> = true;
template <class T, size_t Extent>
inline constexpr bool CanDangle<std::span<T, Extent>> = true;

/// A member coroutine's first parameter is a reference to its object; a lambda's is a reference to its closure.
template <class... Parameters>
struct TaskParameters {
    static constexpr bool HasOwner = false;
    static constexpr bool AreSafe = !(CanDangle<Parameters> || ...);
};

template <class Self, class... Parameters>
    requires std::derived_from<Self, Object>
struct TaskParameters<Self&, Parameters...> : TaskParameters<int, Parameters...> {
    static constexpr bool HasOwner = true;
};

template <bool HasOwner>
class PromiseWithOwner : public TaskPromise {
public:
    PromiseWithOwner() = default;
    PromiseWithOwner(const Object& self, const auto&...)
        requires HasOwner
        : owner(const_cast<Object*>(&self)) {}

    Task get_return_object() {
        return Begin(std::coroutine_handle<PromiseWithOwner>::from_promise(*this), std::move(owner));
    }

private:
    Ref<Object> owner;
};

}

template <class... Parameters>
struct std::coroutine_traits<Task, Parameters...> {
    static_assert(RuntimeDetail::TaskParameters<Parameters...>::AreSafe,
                  "a Task is a function or a member of an Object, never a lambda, and takes its parameters by value");

    using promise_type = RuntimeDetail::PromiseWithOwner<RuntimeDetail::TaskParameters<Parameters...>::HasOwner>;
};
