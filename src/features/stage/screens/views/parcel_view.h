#pragma once

#include "content/cdn/cdn_object.h"
#include "runtime/time/date_time.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class ClipPlayer;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexableUIComponent;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::StickerPack {

/// One box slot of the story mode: empty, holding a box, unpacking one (its time left and the price to open it now),
/// or holding one that can be opened. A box that was just won arrives through its own little flight.
class ParcelSlotView : public BaseView {
    COMPONENT(ParcelSlotView, BaseView);

public:
    enum class State { Empty, Have, Unpacking, Openable };
    enum class Event { Touch };

    struct ViewData {
        State State = State::Empty;
        Ref<Model::Service::Content::CdnHelper::CdnSprite> CdnSprite;
        DateTime AvailableAt = DateTime::MinValue;
        int32_t LockMinutes = 0;
        UILocale::Data LocaleChapter{true, 1, nullptr};
        bool HasGetEvent = false;
        float BuffAccelValue = 0;
    };

    void SetView() { SetView(ViewData()); }
    void SetView(ViewData data);
    void SetState(State state);
    void SetTime(DateTime availableAt);
    void SetTime(int32_t minutes);
    void SetTime() { SetTime(lockMinutes); }
    void SetPrice(DateTime availableAt);
    void SetPrice(int32_t minutes);
    void SetPrice() { SetPrice(lockMinutes); }
    void SetTimerAccel(float accel);
    void PlayGetEvent(Delegate<void()> callback);

    State CurrentState() const { return currentState; }
    bool HasGetEvent() const { return hasGetEvent; }
    int32_t LockMinutes() const { return lockMinutes; }

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Task GetEvent(Delegate<void()> callback);
    void ShowState(State state);
    void ShowTimeText(UILocale::Data text);

    List<Handle<::Extension::Lumo3D::UI::IndexableUIComponent>> indexableState;
    Handle<Engine::Button> button;
    Handle<Extensions::CdnSpriteComponent> image;
    Handle<RectTransform> targetTrans;
    Handle<Engine::ClipPlayer> targetAnim;
    Handle<Engine::Node> fx_Get;
    List<Handle<UILocale>> chapterTexts;
    Handle<UILocale> buttonLabel;
    Handle<Engine::Text> buttonPrice;
    Handle<UILocale> timeText;
    Handle<Engine::ClipPlayer> timeAnim;

    State currentState = State::Empty;
    int32_t lockMinutes = 0;
    bool hasGetEvent = false;
    TaskHandle getEvent;
};

/// The row of box slots, slot 0 first.
class ParcelView : public BaseView {
    COMPONENT(ParcelView, BaseView);

public:
    enum class Event { Touch_Slot };
    using SlotsCallback = Delegate<void(List<int>)>;

    void SetView(const List<ParcelSlotView::ViewData>& datas);
    /// While a box unpacks the other slots offer their price; otherwise each tells how long its box takes.
    void SetPriceOrTime(int excludedIndex);
    void SetUnpack(int index, DateTime availableAt);
    void SetOpenablePack(int index);
    void SetOpenPack(int index);
    void SetSlotTimeNPrice(int index, DateTime availableAt);
    void SetTimerAccel(int index, float accel);
    Handle<ParcelSlotView> GetSlotView(int index) const;
    int GetUnpackedPack() const;
    bool CheckHasUnpackedPack() const { return GetUnpackedPack() >= 0; }
    bool CheckOpenablePack(int index) const;
    /// The pending arrivals of the first four slots, one after another; the callback gets the slots that played.
    void PlayGetEvents(SlotsCallback callback);
    void PlayGetEvent(int index, Delegate<void(int)> callback);
    int SlotCount() const { return slotList.Count(); }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void PlayGetEventsFrom(int index, Ref<List<int>> played, SlotsCallback callback);

    List<Handle<ParcelSlotView>> slotList;
};

}
