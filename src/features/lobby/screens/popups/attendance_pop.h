#pragma once

#include <array>

#include "content/cdn/cdn_object.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class ClipPlayer;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::Presents::PopupController {

/// One day of the attendance board: its reward, and whether it has been attended.
class AttendanceRewardItem : public View::BaseView {
    COMPONENT(AttendanceRewardItem, View::BaseView);

public:
    struct Data {
        bool complete = false;
        bool get = false;
        Ref<Model::Service::Content::CdnHelper::CdnSprite> icon;
        View::UILocale::Data localeDay{std::string()};
        View::UILocale::Data localeDescription{std::string()};
    };

    void Refresh(const Data* data);
    /// Shows the day's arrival at once, as a board that is only viewed does.
    void ShowArrived();

private:
    Handle<Engine::Node> goEnable;
    Handle<Engine::Node> goDisable;
    Handle<Engine::Node> fx;
    Handle<View::Extensions::CdnSpriteComponent> fxIcon;
    Handle<View::Extensions::CdnSpriteComponent> icon;
    Handle<Engine::Node> goFinalEffect;
    Handle<View::Extensions::CdnSpriteComponent> iconFinal;
    Handle<View::Extensions::CdnSpriteComponent> iconCover;
    Handle<View::UILocale> localeDescEnable;
    Handle<View::UILocale> localeDescDisable;
    Handle<View::UILocale> localeDay;
    Handle<Engine::ClipPlayer> anim;
};

struct AttendancePopViewData : BasePopViewData {
    View::UILocale::Data localeTitle{std::string()};
    View::UILocale::Data localeMessage{std::string()};
    View::UILocale::Data localeGotoMessenger{std::string()};
    int32_t attendEffectStep = -1;
    bool attendEffect = false;
    std::array<AttendanceRewardItem::Data, 7> rewards;

    void Close() override;
};

/// The seven days of the attendance board, of which today's is stamped when the player takes it.
class AttendancePopView : public GenericBasePopView<AttendancePopViewData> {
    COMPONENT(AttendancePopView, GenericBasePopView<AttendancePopViewData>);

public:
    static constexpr int StepMax = 7;
    static constexpr float TakeEffectSeconds = 0.717f;
    enum class Event { ClickButtonCancel, ClickButtonTake };

    void OnCreate() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    void OnTakeEffect();
    void StopAttendEffect();

private:
    Task TakeEffect();
    void SetCloseUsable(bool usable);

    Handle<Engine::Button> buttonClose;
    Handle<Engine::Node> imageCloseCover;
    Handle<View::UILocale> localeTitle;
    Handle<View::UILocale> localeMessage;
    Handle<Engine::Button> buttonFullArea;
    Handle<Engine::Button> buttonTake;
    Handle<Engine::ClipPlayer> animTake;
    Handle<Engine::Node> imageTakeCover;
    Handle<View::UILocale> localeTake;
    List<Handle<AttendanceRewardItem>> attendanceRewardItems;
    TaskHandle effect;
};

class AttendancePopInstance : public GenericBasePop<AttendancePopView, AttendancePopViewData> {
public:
    void Show(bool didGetBoard, bool force);
    using BasePop::Show;

protected:
    std::string TemplatePath() const override { return "lobby/popup/attendance_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    void CheckAttendable(bool force);
    void PreloadAndShow();
    void SetViewData();

    View::SimpleIndicatorView::Helper indicator;
    bool attendEffect = true;
};

class AttendancePop : public DynamicPop<AttendancePopInstance> {
public:
    /// Reads the board when it was not read today and attends when it can; shows the board when that attendance
    /// succeeded, or with `force` in any case.
    static void Show(bool force);
};

}
