#pragma once

#include <list>

#include "view/base/base_view.h"

namespace Engine {
class Animator;
class CanvasGroup;
class Image;
class Template;
}

namespace Program::View::Effect {

/// One shadow of a meteor's head, which trails the head further as the tail grows.
class MeteorHeadShadow : public BaseView {
    COMPONENT(MeteorHeadShadow, BaseView);

public:
    void Init(float limitX, float offsetPercent);
    void UpdatePositionX(float parentWidth);

private:
    float orgPosX = 0;
    float limitX = 0;
    float offsetPercent = 0;
};

/// One meteor: a head with its shadows and a coloured tail that grows to its length and shrinks away again.
class MeteorView : public BaseView {
    COMPONENT(MeteorView, BaseView);

public:
    /// False for a meteor that lacks its tail, head or shadows.
    bool Init();
    /// Ignored while a flight runs.
    void Play(float width, float movementTime, float alpha, Delegate<void()> callback);
    void Stop();
    bool IsFlying() const { return static_cast<bool>(flight); }

private:
    Task Flight(float width, float movementTime, Delegate<void()> callback);

    Handle<Engine::RectTransform> contentsRtf;
    Handle<Engine::Image> tailImage;
    Handle<Engine::Animator> animator;
    List<Handle<MeteorHeadShadow>> headShadows;
    Handle<Engine::CanvasGroup> canvasGroup;
    bool randomTailColor = true;
    Engine::Color tailColor = Engine::Color::White();
    TaskHandle flight;
};

/// An area where meteors shoot diagonally at random places, sizes, lengths, speeds and opacities, from a pool of
/// meteors made once.
class MeteorAreaView : public BaseView {
    COMPONENT(MeteorAreaView, BaseView);

public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Init();
    void Play();
    void Stop();
    void Release();
    bool IsInited() const { return inited; }
    bool IsPlaying() const { return static_cast<bool>(generator); }
    int IdleCount() const { return static_cast<int>(idleViews.size()); }
    int LiveCount() const { return static_cast<int>(liveViews.size()); }

private:
    Task Generator();
    void Generate();
    void OnMeteorDone(const Handle<MeteorView>& meteor);

    bool autoPlay = false;
    Ref<Engine::Template> meteor;
    float minScale = 0.5f, maxScale = 1.5f;
    float minLength = 300, maxLength = 600;
    float minInterval = 0.1f, maxInterval = 0.15f;
    float minMovementTime = 0.25f, maxMovementTime = 1.25f;
    float minAlpha = 0.1f, maxAlpha = 1;
    int32_t maxMeteorAmount = 25;
    bool inited = false;
    std::list<Handle<MeteorView>> idleViews;
    std::list<Handle<MeteorView>> liveViews;
    TaskHandle generator;
    Vector3 minPos{}, maxPos{};
};

}
