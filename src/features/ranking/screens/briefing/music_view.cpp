#include "features/ranking/screens/briefing/music_view.h"

#include <cmath>

#include "audio/builtin/built_in_audio.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/clip_state.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "runtime/format.h"

namespace Program::View::Content::Ranking::Briefing {

using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(MusicSlotView, index, numberText, titleText, artistText);
REGISTER_COMPONENT(MusicView, infoButton, infoAnim, contents, slots, completeAnim, fx_Roulette, fx_Complete,
                   Optional(defaultAnchor), Optional(offset), Optional(speed), Optional(inTime), Optional(outTime),
                   Optional(lerpTime), inCurve, outCurve, lerpCurve);

namespace {

constexpr float Dt = Engine::FrameTime::FixedDelta;
constexpr const char* FadeOut = "SimpleFadeOut";
constexpr const char* FadeIn = "SimpleFadeIn";
constexpr const char* Glow = "FX_Ranking_Music_Select_Roulette_Glow";
constexpr const char* Complete = "FX_Ranking_Music_Select_Complet";
/// The window shows two and a half rows; four keep it full while the strip moves on by a row before it wraps one.
constexpr int FullWindowRows = 4;

}

// MusicSlotView

void MusicSlotView::SetView(const ViewData& data) {
    numberText->SetText(Format("{0}", data.Number));
    titleText->SetDatas(data.Title);
    artistText->SetDatas(data.Artist);
}

void MusicSlotView::Clear() {
    numberText = nullptr;
    titleText = nullptr;
    artistText = nullptr;
}

// MusicView

void MusicView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(infoButton, Event::Touch_Info);
    LinkSlots();
}

void MusicView::LinkSlots() {
    list.clear();
    for (const Handle<MusicSlotView>& slot : slots) {
        if (slot && slot->GetNode()->IsActiveSelf()) list.push_back(slot);
    }
    completeAnim->GetNode()->SetActive(false);
    fx_Roulette->SetActive(false);
    fx_Complete->SetActive(false);
}

void MusicView::OnDestroy() {
    StopTask(roulette);
    for (const Handle<MusicSlotView>& slot : slots) {
        if (slot) slot->Clear();
    }
    slots.Clear();
    list.clear();
    Base::OnDestroy();
}

void MusicView::SetView(const List<std::optional<MusicSlotView::ViewData>>& datas) {
    int songs = 0;
    while (songs < slots.Count() && songs < datas.Count() && slots[songs] && datas[songs]) ++songs;
    if (songs == 0) return;
    // The reel is the songs, whole rounds of them, and no row more: a row left as the template has it would spin
    // past as a question. A short list goes round twice or more, so that no gap runs through the window.
    int rows = songs;
    while (rows < FullWindowRows && rows + songs <= slots.Count()) {
        bool present = true;
        for (int i = rows; i < rows + songs; ++i) present = present && slots[i];
        if (!present) break;
        rows += songs;
    }
    for (int i = 0; i < slots.Count(); ++i) {
        if (!slots[i]) continue;
        slots[i]->GetNode()->SetActive(i < rows);
        if (i < rows) slots[i]->SetView(*datas[i % songs]);
    }
    list.remove_if([](const Handle<MusicSlotView>& slot) { return !slot || !slot->GetNode()->IsActiveSelf(); });
}

void MusicView::PlayRoulette() {
    StopTask(roulette);
    roulette = StartTask(Roulette());
}

void MusicView::InitRoulette() {
    StopTask(roulette);
    contents->SetAnchoredPosition({0, defaultAnchor});
    for (int i = 0; i < slots.Count(); ++i) {
        if (!slots[i]) continue;
        const Handle<Engine::RectTransform> rect = slots[i]->GetTransform();
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, static_cast<float>(i) * offset});
    }
    deltaY = 0;
    time = 0;
    LinkSlots();
}

void MusicView::SetGlowSpeed(float value) {
    if (const Ref<Engine::ClipState> glow = completeAnim->State(Glow)) glow->SetSpeed(value);
}

float MusicView::ContentsY() const { return contents->AnchoredPosition().y; }

void MusicView::MoveContents(float dist) {
    const Vector2 at = contents->AnchoredPosition();
    contents->SetAnchoredPosition({at.x, at.y - dist});
}

int MusicView::MoveFirstToLast() {
    if (list.empty()) return -1;
    const Handle<MusicSlotView> first = list.front();
    const Handle<MusicSlotView> last = list.back();
    list.pop_front();
    list.push_back(first);
    deltaY -= offset;
    if (!first) return -1;
    const Handle<Engine::RectTransform> rect = first->GetTransform();
    const float top = last ? last->GetTransform()->AnchoredPosition().y : rect->AnchoredPosition().y;
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, top + offset});
    return first->Index();
}

std::optional<int> MusicView::Move(float dist) {
    MoveContents(dist);
    deltaY += dist;
    if (deltaY >= offset) return MoveFirstToLast();
    return std::nullopt;
}

float MusicView::ComputeTotalOutDistance() const {
    const float until = outTime - lerpTime;
    if (until <= 0) return 0;
    float t = 0, sum = 0;
    do {
        t += Dt;
        sum += Dt * speed * outCurve.Interpolate(1 - t / outTime);
    } while (t < until);
    return sum;
}

Task MusicView::Roulette() {
    infoAnim->Play(FadeOut);
    fx_Roulette->SetActive(true);
    BuiltInAudio::Play(BuiltInAudio::Roulette);
    completeAnim->GetNode()->SetActive(true);
    SetGlowSpeed(1);
    completeAnim->Play(Glow);

    while (time < inTime) {
        co_await FixedStep();
        time += Dt;
        Move(speed * Dt * inCurve.Interpolate(time / inTime));
    }
    float extra = 0;
    bool picked = false;
    time = 0;
    co_await FixedStep();

    // Full speed until the drawn song has wrapped to the top, then on by the distance that leaves it at rest in the
    // window once slowing down has covered its own distance.
    const int count = static_cast<int>(list.size());
    while (true) {
        time += Dt;
        const float d = speed * Dt;
        const std::optional<int> wrapped = Move(d);
        if (wrapped && !picked && *wrapped == pickIndex) {
            // The drawn song has just wrapped to the top, n - 1 rows above the middle less what the strip has moved
            // since. It runs on to half a row above the middle, from where the last snap brings it to rest there,
            // less what slowing down covers; a round more wherever that would be short of it, since the reel may be
            // shorter than the way down.
            const float cycle = offset * static_cast<float>(count);
            extra = std::fmod(offset * static_cast<float>(count - 1) - deltaY - 0.5f * offset -
                                  ComputeTotalOutDistance(),
                              cycle);
            if (extra < 0) extra += cycle;
            picked = true;
        }
        if (picked) {
            extra -= d;
            if (extra <= 0) break;
        }
        co_await FixedStep();
    }
    time = 0;
    const float until = outTime - lerpTime;
    while (time < until) {
        co_await FixedStep();
        time += Dt;
        const float rest = 1 - time / outTime;
        Move(speed * Dt * outCurve.Interpolate(rest));
        SetGlowSpeed(rest);
    }

    time = 0;
    const float start = ContentsY();
    const float target = start - (offset - deltaY);
    while (time < lerpTime) {
        co_await FixedStep();
        time += Dt;
        const float factor = std::clamp(lerpCurve.Interpolate(time / lerpTime), 0.0f, 1.0f);
        contents->SetAnchoredPosition({0, start + (target - start) * factor});
    }

    BuiltInAudio::Play(BuiltInAudio::Roulette_Result);
    fx_Roulette->SetActive(false);
    fx_Complete->SetActive(true);
    completeAnim->Play(Complete);
    infoAnim->Play(FadeIn);
    roulette = nullptr;
}

}
