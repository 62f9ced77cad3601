#pragma once

#include <list>

#include "foundation/curves/interpolator.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class ClipPlayer;
class Text;
}

namespace Program::View::Content::Ranking::Briefing {

/// One row of the song slot machine: the song's number, title and artist.
class MusicSlotView : public BaseView {
    COMPONENT(MusicSlotView, BaseView);

public:
    struct ViewData {
        /// From 1, in the song list's order.
        int32_t Number = 0;
        UILocale::Data Title = UILocale::Data(std::string());
        UILocale::Data Artist = UILocale::Data(std::string());
    };

    /// The slot's place in the song list; -1 when the template sets none.
    int Index() const { return index; }
    void SetView(const ViewData& data);
    void Clear();

private:
    int index = -1;
    Handle<Engine::Text> numberText;
    Handle<UILocale> titleText;
    Handle<UILocale> artistText;
};

/// The mode's songs as a vertical slot machine that spins up, runs on at full speed, and slows down so that the
/// drawn song comes to rest in the window. It steps at the engine's fixed rate, so where it stops does not depend on
/// the frame rate; the few slots are wrapped round, so a spin of any length makes nothing.
class MusicView : public BaseView {
    COMPONENT(MusicView, BaseView);

public:
    enum class Event { Touch_Info };

    void OnCreate() override;
    void OnDestroy() override;

    /// Fills the slots in order up to the first missing slot, the end of the data or an empty entry, and makes the
    /// reel of those songs alone: a short list is repeated in whole rounds until it fills the window, and the slots
    /// past it are hidden and never wrapped. Given before the spin, with the strip as the template lays it out.
    void SetView(const List<std::optional<MusicSlotView::ViewData>>& datas);
    /// The song's place in the list, compared with the slots' own indexes.
    void SetPick(int pickIndex) { this->pickIndex = pickIndex; }
    bool IsPlaying() const { return static_cast<bool>(roulette); }
    void PlayRoulette();
    /// Puts the strip back to its first layout.
    void InitRoulette();
    void MoveContents(float dist);
    /// Moves the lowest slot above the highest; gives its index.
    int MoveFirstToLast();
    /// The distance that slowing down covers, by the same steps as the spin.
    float ComputeTotalOutDistance() const;
    float ContentsY() const;

private:
    Task Roulette();
    /// Moves the strip and wraps a slot when one has passed; gives the wrapped slot's index, or none.
    std::optional<int> Move(float dist);
    void SetGlowSpeed(float value);
    /// The slots in their template order, bottom first, and the effects hidden.
    void LinkSlots();

    Handle<Engine::Button> infoButton;
    Handle<Engine::ClipPlayer> infoAnim;
    Handle<Engine::RectTransform> contents;
    List<Handle<MusicSlotView>> slots;
    Handle<Engine::ClipPlayer> completeAnim;
    Handle<Engine::Node> fx_Roulette;
    Handle<Engine::Node> fx_Complete;
    std::list<Handle<MusicSlotView>> list;
    float defaultAnchor = -12;
    float offset = 160;
    float speed = 2080;
    float inTime = 0.3f;
    float outTime = 2.5f;
    float lerpTime = 0.1f;
    Interpolator inCurve;
    Interpolator outCurve;
    Interpolator lerpCurve;
    float deltaY = 0;
    float time = 0;
    int pickIndex = -1;
    TaskHandle roulette;
};

}
