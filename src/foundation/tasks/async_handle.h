#pragma once

#include "engine/assets/resources.h"
#include "foundation/namespaces.h"
#include "runtime/any.h"
#include "runtime/delegate.h"
#include "runtime/task.h"

namespace Extension::Lumo3D {

/// The common face of loads that finish later. A task can poll one, or `co_await` it.
class IAsyncHandle : public Waitable {
public:
    virtual float Progress() const = 0;
    virtual bool Done() const = 0;
    virtual Any Data() const = 0;
    virtual int Priority() const { return 0; }
    virtual void SetPriority(int) {}
    virtual bool AllowSceneActivation() const { return true; }
    virtual void SetAllowSceneActivation(bool) {}

    bool IsDone() const final { return Done(); }
};

/// A result that is already at hand.
class AsyncHandle_Immediate final : public IAsyncHandle {
public:
    /// Empty when `data` is.
    static Ref<AsyncHandle_Immediate> Create(Any data);
    explicit AsyncHandle_Immediate(Any data) : data(std::move(data)) {}

    float Progress() const override { return 1; }
    bool Done() const override { return true; }
    Any Data() const override { return data; }

private:
    Any data;
};

/// A load whose owner reports the progress by hand.
class AsyncHandle_Custom final : public IAsyncHandle {
public:
    float Progress() const override { return done ? 1 : progress; }
    bool Done() const override { return done; }
    Any Data() const override { return data; }

    void SetProgress(float value);
    void SetComplete(Any value);
    void Reset();

private:
    float progress = 0;
    bool done = false;
    Any data;
};

/// Loads a resource in the next frame. One that is missing or broken ends the load without data.
class AsyncHandle_ResourceRequest : public IAsyncHandle {
public:
    /// Such as `[path] { return Resources::Load<Sprite>(path); }`.
    using Request = Delegate<Ref<Resource>()>;

    /// Empty when `request` is.
    static Ref<AsyncHandle_ResourceRequest> Create(Request request);

    float Progress() const override { return done ? 1 : 0; }
    bool Done() const override { return done; }
    Any Data() const override { return asset; }
    int Priority() const override { return priority; }
    void SetPriority(int value) override { priority = value; }
    bool AllowSceneActivation() const override { return allowSceneActivation; }
    void SetAllowSceneActivation(bool value) override { allowSceneActivation = value; }

private:
    Task Load(Request request);

    Ref<Resource> asset;
    bool done = false;
    int priority = 0;
    bool allowSceneActivation = true;
};

/// A bundle's resources load like any others: `[bundle, path] { return bundle->Load<Template>(path); }`.
using AsyncHandle_AssetBundleRequest = AsyncHandle_ResourceRequest;

}
