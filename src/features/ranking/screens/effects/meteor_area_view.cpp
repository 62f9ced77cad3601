/*
 * Runs a shower of meteors from a fixed pool. Init builds the pool and measures the area, and Play
 * starts a generator that takes an idle meteor at random intervals, places it and sends it off.
 * Each meteor's flight is a task that stretches the tail, draws it in again and then calls back,
 * which returns the meteor to the idle list. Stopping the area cuts the flights short and takes
 * the live meteors back itself.
 */
#include "features/ranking/screens/effects/meteor_area_view.h"

#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/random.h"

namespace Program::View::Effect {

REGISTER_COMPONENT(MeteorHeadShadow, orgPosX);
REGISTER_COMPONENT(MeteorView, contentsRtf, tailImage, animator, headShadows, canvasGroup, Optional(randomTailColor),
                   Optional(tailColor));
REGISTER_COMPONENT(MeteorAreaView, Optional(autoPlay), meteor, Optional(minScale), Optional(maxScale),
                   Optional(minLength), Optional(maxLength), Optional(minInterval), Optional(maxInterval),
                   Optional(minMovementTime), Optional(maxMovementTime), Optional(minAlpha), Optional(maxAlpha),
                   Optional(maxMeteorAmount));

namespace {

/// Uniform over the closed range, as every draw of the shower is.
float Draw(float min, float max) { return min + (max - min) * Random::Shared().FloatValue(); }

}

// MeteorHeadShadow

void MeteorHeadShadow::Init(float limit, float offset) {
    limitX = limit;
    offsetPercent = offset;
    GetTransform()->SetAnchoredPosition({orgPosX, 0});
}

void MeteorHeadShadow::UpdatePositionX(float parentWidth) {
    // The offset grows with the tail until it reaches limitX. With a limit of 22 and a share of
    // 0.1, a tail of 110 gives 11, and one of 220 or more gives 22.
    GetTransform()->SetAnchoredPosition({orgPosX + std::min(offsetPercent * parentWidth, limitX), 0});
}

// MeteorView

bool MeteorView::Init() {
    // A meteor built from a broken template says what it lacks; the area then flies without it.
    const auto missing = [](const char* warning) {
        Log::Warning(warning);
        return false;
    };
    if (headShadows.IsEmpty()) return missing("[MeteorView : Init] shadow is empty.");
    if (!contentsRtf) return missing("[MeteorView : Init] ContentRtf is null.");
    if (!tailImage) return missing("[MeteorView : Init] Tail image is null.");
    if (!animator) return missing("[MeteorView : Init] Animator is null.");
    if (!canvasGroup) return missing("[MeteorView : Init] CanvasGroup is null.");
    // The trigger is set while the node is active; the node then stays hidden until Play.
    GetNode()->SetActive(true);
    animator->SetTrigger("r");
    GetNode()->SetActive(false);
    return true;
}

void MeteorView::Play(float width, float movementTime, float alpha, Delegate<void()> callback) {
    // A meteor already in flight ignores the call, and its callback is dropped.
    if (flight) return;
    canvasGroup->SetAlpha(alpha);
    for (int k = 0; k < headShadows.Count(); ++k) {
        const float trail = static_cast<float>(k + 1) * 11;
        // Each shadow trails 11 units further than the last: 11, 22, 33. A zero width gives a
        // share of 0 instead of dividing by it.
        if (headShadows[k]) headShadows[k]->Init(trail, width > 0 ? trail / width : 0);
    }
    GetNode()->SetActive(true);
    if (randomTailColor) {
        // One channel off, the next full and the third anywhere between: always a bright, saturated colour.
        float channels[3];
        const int off = Random::Shared().Range(0, 3);
        channels[off] = 0;
        channels[(off + 1) % 3] = 1;
        channels[(off + 2) % 3] = Random::Shared().FloatValue();
        tailColor = {channels[0], channels[1], channels[2], 1};
    }
    tailImage->SetColor(tailColor);
    flight = StartTask(Flight(width, movementTime, std::move(callback)));
}

// Opening, stretch, short hold, retreat at double speed, closing. A movementTime of 1 takes about
// 0.35 + 1 + 0.1 + 0.5 + 0.35 = 2.3 seconds.
Task MeteorView::Flight(float width, float movementTime, Delegate<void()> callback) {
    animator->SetTrigger("s");
    co_await Seconds(0.35f);
    float clock = 0;
    const float height = contentsRtf->SizeDelta().y;
    const auto setWidth = [this, height](float value) {
        contentsRtf->SetSizeDelta({value, height});
        for (const Handle<MeteorHeadShadow>& shadow : headShadows) {
            if (shadow) shadow->UpdatePositionX(value);
        }
    };
    while (clock < movementTime) {
        clock += Engine::FrameTime::Delta();
        // The clock is capped so that the last frame cannot overshoot. With a width of 300 and a
        // movementTime of 2, a clock of 0.5 gives 75.
        setWidth(std::min(clock, movementTime) / movementTime * width);
        co_await NextFrame();
    }
    // Matters when movementTime is zero: neither loop runs then, so nothing divides by it, and the
    // width is set here.
    setWidth(width);
    co_await Seconds(0.1f);
    const Vector3 at = contentsRtf->LocalPosition();
    while (clock > 0) {
        clock = std::max(clock - 2 * Engine::FrameTime::Delta(), 0.0f);
        const float shown = clock / movementTime * width;
        setWidth(shown);
        // The position shifts by the length already lost: with 100 of 300 still shown, x is at.x -
        // 200.
        contentsRtf->SetLocalPosition({at.x + shown - width, at.y, at.z});
        co_await NextFrame();
    }
    animator->SetTrigger("h");
    co_await Seconds(0.35f);
    contentsRtf->SetLocalPosition(at);
    // Cleared before the callback, which leads to Stop; otherwise Stop would be stopping the very
    // task it is called from.
    flight = nullptr;
    callback.CallIfSet();
}

void MeteorView::Stop() {
    StopTask(flight);
    GetNode()->SetActive(false);
}

// MeteorAreaView

void MeteorAreaView::OnCreate() {
    Base::OnCreate();
    // Must come before the Play in OnEnable, which does nothing until the pool is ready. Without
    // autoPlay the owner calls Init and then Play.
    if (autoPlay) Init();
}

void MeteorAreaView::OnEnable() {
    Base::OnEnable();
    if (autoPlay) Play();
}

void MeteorAreaView::OnDisable() {
    Stop();
    Base::OnDisable();
}

void MeteorAreaView::OnDestroy() {
    idleViews.clear();
    liveViews.clear();
    meteor = nullptr;
    Base::OnDestroy();
}

void MeteorAreaView::Init() {
    if (!meteor || maxMeteorAmount <= 0) {
        Log::Warning("[MeteorArea : Init] Prefab is null or maxMeteorAmount is zero.");
        return;
    }
    for (int i = 0; i < maxMeteorAmount; ++i) {
        const Handle<Engine::Node> made = meteor->Instantiate(GetNode());
        if (!made) {
            Log::Warning("[MeteorArea : Init] Failed to intantiate meteor.");
            // A template that cannot be built, or has no MeteorView, would fail every time, so the
            // whole pool is given up. A meteor that fails its own Init is merely left out.
            return Release();
        }
        const Handle<MeteorView> view = made->GetComponent<MeteorView>();
        if (!view) {
            Log::Warning("[MeteorArea : Init] Do not found MeteorView.");
            made->Destroy();
            return Release();
        }
        if (!view->Init()) {
            Log::Warning(Format("[MeteorArea : Init] Failed to initialize MeteorView. generate index : {0}", i));
            made->Destroy();
            continue;
        }
        made->GetTransform()->SetLocalScale({0, 0, 0});
        // The tilt is set once and lasts, as Generate changes only position and scale.
        made->GetTransform()->SetEulerAngles({0, 0, 45});
        idleViews.push_back(view);
    }
    const Handle<Engine::RectTransform> area = GetTransform();
    const float w = area->Width(), h = area->Height();
    const Vector2 pivot = area->Pivot();
    // Corners relative to the pivot: a width of 800 with pivot 0.25 spans -200 to 600. They are
    // measured only here, so a later resize is not followed.
    minPos = {-w * pivot.x, -h * pivot.y, 0};
    maxPos = {w * (1 - pivot.x), h * (1 - pivot.y), 0};
    inited = !idleViews.empty();
}

void MeteorAreaView::Play() {
    if (inited && !generator) generator = StartTask(Generator());
}

void MeteorAreaView::Stop() {
    if (!inited || !generator) return;
    StopTask(generator);
    for (const Handle<MeteorView>& live : liveViews) {
        if (!live) continue;
        live->Stop();
        // A flight cut short never reaches its callback, so the meteor is returned here.
        idleViews.push_back(live);
    }
    liveViews.clear();
}

void MeteorAreaView::Release() {
    inited = false;
    StopTask(generator);
    for (auto* views : {&liveViews, &idleViews}) {
        for (const Handle<MeteorView>& view : *views) {
            if (!view) continue;
            view->Stop();
            view->GetNode()->Destroy();
        }
        views->clear();
    }
}

Task MeteorAreaView::Generator() {
    float timer = Draw(minInterval, maxInterval);
    co_await NextFrame();
    while (true) {
        timer -= Engine::FrameTime::Delta();
        if (timer <= 0) {
            Generate();
            // Adding keeps the overshoot: a timer at -0.02 with a draw of 0.5 waits 0.48. At most
            // one meteor starts per frame.
            timer += Draw(minInterval, maxInterval);
        }
        co_await NextFrame();
    }
}

void MeteorAreaView::Generate() {
    while (!idleViews.empty() && !idleViews.front()) idleViews.pop_front();
    // With every meteor in flight this turn is skipped, so the pool size caps how many show at
    // once.
    if (idleViews.empty()) return;
    const Handle<MeteorView> view = idleViews.front();
    idleViews.pop_front();
    view->GetTransform()->SetLocalPosition({Draw(minPos.x, maxPos.x), Draw(minPos.y, maxPos.y), 0});
    const float scale = Draw(minScale, maxScale);
    view->GetTransform()->SetLocalScale({scale, scale, scale});
    const float length = Draw(minLength, maxLength);
    const float movement = Draw(minMovementTime, maxMovementTime);
    const float alpha = Draw(minAlpha, maxAlpha);
    liveViews.push_back(view);
    view->Play(length, movement, alpha, {this, [this, view] { OnMeteorDone(view); }});
}

void MeteorAreaView::OnMeteorDone(const Handle<MeteorView>& view) {
    if (!view) return;
    // The flight has already ended, so this serves to hide the node. The meteor then joins the
    // back of the queue, behind those that have waited longer.
    view->Stop();
    liveViews.remove(view);
    idleViews.push_back(view);
}

}
