/*
 * Covers the screen with one of two overlays and uncovers it again, through static calls on a
 * single registered instance. Out and In store a start time, length, callback and state on the
 * current overlay. UpdateFade then turns real time into progress, right away and at each frame,
 * until Complete ends the fade and calls back. In works on whichever overlay was chosen last, so
 * that one must still be active.
 */
#include "view/overlays/fade.h"

#include <limits>

#include "core/analytics/client_error_log_handler.h"
#include "engine/scene/frame_time.h"
#include "view/overlays/screen_lock.h"

namespace Program::View {

using namespace Engine;
using Model::Service::Implement::ClientErrorLogHandler;
using Model::Domain::Type::AnalystClientErrorCode;

REGISTER_COMPONENT(Fade, defaultFade, tipFade);

namespace {

[[clang::no_destroy]] Handle<Fade> instance;

// In runs from opaque to clear, Out the other way: at progress 0.25 the alpha is 0.75 for In and
// 0.25 for Out.
float Alpha(FadeState state, float progress) { return state == FadeState::In ? 1 - progress : progress; }

}

void DefaultFade::OnFade(float progress) {
    if (state != FadeState::None) fill->SetColor(fill->GetColor().WithAlpha(Alpha(state, progress)));
}

void GraphicsFade::OnFade(float progress) { canvasGroup->SetAlpha(Alpha(state, progress)); }

Fade* Fade::Instance() { return instance.Get(); }

IFadable* Fade::Fadable(FadeType type) {
    return type == FadeType::TipFade ? static_cast<IFadable*>(&tipFade) : &defaultFade;
}

void Fade::Out(Color color, float timeLength, FadeType fadeType, Action callback) {
    Fade* fade = Instance();
    if (!fade) return callback.CallIfSet();
    // The type has to be set first, because CurrentFade is empty until one is chosen.
    SetFadeType(fadeType);
    IFadable& current = *CurrentFade();
    current.SetColor(color);
    current.SetTimeStart(FrameTime::RealNow());
    current.SetTimeLength(timeLength);
    current.SetCallback(std::move(callback));
    current.SetState(FadeState::Out);
    SetIsActive(true);
    // Draws the first step now: the colour just set may be opaque and could otherwise show at full
    // alpha until the next update. With a length of 0 the callback runs inside this call.
    fade->UpdateFade();
}

bool Fade::In(float timeLength, Action callback) {
    Fade* fade = Instance();
    if (!fade) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Fade_In_Null_Instance);
        callback.CallIfSet();
        return false;
    }
    IFadable* current = CurrentFade();
    if (!current) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Fade_In_Null_CurrentFade);
        callback.CallIfSet();
        return false;
    }
    if (!current->IsActive()) {
        callback.CallIfSet();
        return false;
    }
    // The other overlay would still cover the screen while this one turns clear.
    fade->SetDisableAllWithout(current);
    current->SetTimeStart(FrameTime::RealNow());
    current->SetTimeLength(timeLength);
    current->SetCallback(std::move(callback));
    current->SetState(FadeState::In);
    fade->UpdateFade();
    return true;
}

void Fade::Close() {
    if (!IsActive()) return;
    CurrentFade()->SetState(FadeState::None);
    CurrentFade()->SetCallback(nullptr);
    SetIsActive(false);
}

void Fade::Complete() {
    if (!IsActive()) return;
    IFadable& current = *CurrentFade();
    const FadeState state = current.State();
    current.SetState(FadeState::None);
    // Copied before it is cleared, since Callback returns a reference, and run last, so that a
    // callback which starts the next fade doesn't have its state or callback wiped here.
    const Action callback = current.Callback();
    current.SetCallback(nullptr);
    if (state == FadeState::Out) {
        // The other overlay goes only now that this one has finished covering, so the screen stays
        // covered during the change.
        Instance()->SetDisableAllWithout(&current);
    } else if (state == FadeState::In) {
        SetIsActive(false);
    }
    callback.CallIfSet();
}

void Fade::SetFadeType(FadeType fadeType) {
    if (Fade* fade = Instance()) fade->currentType = fadeType == FadeType::TipFade ? fadeType : FadeType::Default;
}

IFadable* Fade::CurrentFade() {
    Fade* fade = Instance();
    return fade && fade->currentType ? fade->Fadable(*fade->currentType) : nullptr;
}

DefaultFade* Fade::GetDefaultFade() { return Instance() ? &Instance()->defaultFade : nullptr; }

TipFade* Fade::GetTipFade() { return Instance() ? &Instance()->tipFade : nullptr; }

bool Fade::IsActive() { return CurrentFade() && CurrentFade()->IsActive(); }

void Fade::SetIsActive(bool value) {
    IFadable* current = CurrentFade();
    if (!current || current->IsActive() == value) return;
    current->SetIsActive(value);
    ScreenLock::Notify(SCREEN_LOCK, value);
}

bool Fade::IsRunning() { return CurrentFade() && CurrentFade()->IsRunning(); }

FadeState Fade::GetState() { return CurrentFade() ? CurrentFade()->State() : FadeState::None; }

Color Fade::GetColor() { return CurrentFade() ? CurrentFade()->GetColor() : Color::Black(); }

float Fade::TimeStart() { return CurrentFade() ? CurrentFade()->TimeStart() : 0; }

float Fade::TimeLength() { return CurrentFade() ? CurrentFade()->TimeLength() : 0; }

Action Fade::Callback() { return CurrentFade() ? CurrentFade()->Callback() : nullptr; }

void Fade::SetDisableAllWithout(const IFadable* target) {
    for (IFadable* fadable : {Fadable(FadeType::Default), Fadable(FadeType::TipFade)}) {
        if (fadable != target) fadable->SetIsActive(false);
    }
}

void Fade::OnCreate() {
    Base::OnCreate();
    // The first fade created stays the instance until it is destroyed; a later one doesn't replace
    // it.
    if (!instance) instance = this;
}

void Fade::OnDestroy() {
    Base::OnDestroy();
    currentType.reset();
    if (instance.Get() == this) instance = nullptr;
}

void Fade::OnFrame() { UpdateFade(); }

void Fade::UpdateFade() {
    IFadable* current = CurrentFade();
    if (!current || current->State() == FadeState::None) return;
    const float length = current->TimeLength();
    // A length of zero counts as finished, which avoids dividing by it. Otherwise 0.125 s into a
    // length of 0.5 gives 0.25, and the clamp yields exactly 1 at the end, which the comparison
    // below relies on.
    const float progress = length <= std::numeric_limits<float>::denorm_min()
                               ? 1
                               : Math::Clamp01((FrameTime::RealNow() - current->TimeStart()) / length);
    current->OnFade(progress);
    if (progress == 1) Complete();
}

}
