/*
 * Declares the popup that counts up received currencies, in three layers: a view that animates, an
 * instance that fills the view's data and handles its events, and a static holder that opens it.
 * Callers build a RefreshData, usually through one of the From functions, and pass it to
 * TakeAllResultPop::Show.
 */
#pragma once

#include "engine/animation/curve.h"
#include "features/cells/screens/reveal/reveal_params.h"
#include "features/player/model/obtaining_item.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Engine {
class Animator;
class ClipPlayer;
class Text;
}

namespace Program::Presents::PopupController {

// A count of 0 or less keeps that currency's panel hidden and out of the layout.
struct TakeAllResultPopViewData : BasePopViewData {
    int32_t ticketCount = 0;
    int32_t goldCount = 0;
    int32_t cashCount = 0;
    int32_t fashionCouponCount = 0;
    View::UILocale::Data locale{std::string()};
};

/// Up to four received currencies counting up one after another: tickets, gold, cash and fashion coupons. A tap shows
/// every final number; a tap once all stand closes it.
class TakeAllResultPopView : public GenericBasePopView<TakeAllResultPopViewData> {
    COMPONENT(TakeAllResultPopView, GenericBasePopView<TakeAllResultPopViewData>);

public:
    enum class Event { Touch_Skip, Touch_Confirm };
    // Also the size of `count` and `playing`, and the bound of the loops over the panel lists, so
    // each of those lists needs this many entries.
    static constexpr int TargetCount = 4;
    static constexpr const char* Icon_Goods_All_Result = "Icon_Goods_All_Result";
    static constexpr const char* Icon_Goods_All_Result_Skip = "Icon_Goods_All_Result_Skip";

    void OnCreate() override;
    void OnDestroy() override;
    void SetOnShowTask(Ref<BasePopViewData> data) override;
    void Skip();
    /// The first layout slot for that many shown targets: slots for one, then two, three and four follow each other.
    static int FirstSlot(int shown) { return shown * (shown - 1) / 2; }
    // `direct` covers the starting sequence and `tasks` the coroutines it started; Skip closes
    // only when both are empty.
    bool IsAnimating() const { return static_cast<bool>(direct) || !tasks.IsEmpty(); }
    const List<Handle<Engine::Node>>& IconTargets() const { return panelIconTarget; }

private:
    Task AnimationStart();
    Task CoroutineShowIcon();
    Task CoroutineShowCount(int index);
    void StopTasks();

    Handle<Engine::Button> buttonSkip;
    // This list and the four after it run in parallel: one index means the same currency in all of
    // them and in `count`.
    List<Handle<Engine::Node>> panelCurrency;
    List<Handle<Engine::Node>> panelIconTarget;
    List<Handle<Engine::ClipPlayer>> panelIconAnimation;
    List<Handle<Engine::Node>> panelTargetCount;
    List<Handle<Engine::Text>> localeTargetCount;
    Handle<Engine::Animator> animNotice;
    Handle<View::UILocale> localeNotice;
    Engine::Curve animCurveCountScale;
    Engine::Curve animCurveCountCompleteScale;
    // The gap between two icons and also between two counts, which keeps them in step.
    float startDelayOfIconScaleCount = 0.1f;
    float animLengthOfCountScale = 0.5f;
    float animLengthOfCount = 0.5f;
    float animLengthOfCountComplete = 0.5f;
    // Layout slots grouped by how many currencies are shown: 0 for one, 1 to 2 for two, 3 to 5 for
    // three and 6 to 9 for four.
    List<Handle<Engine::Node>> positions;

    std::array<int32_t, TargetCount> count{};
    // Set when a currency's count is started and cleared when it ends or is skipped, so that the
    // last one to finish can tell.
    std::array<bool, TargetCount> playing{};
    List<TaskHandle> tasks;
    bool hasNotice = false;
    // The leading coroutine, AnimationStart; it empties this handle itself at its end.
    TaskHandle direct;
};

class TakeAllResultPopInstnace : public GenericBasePop<TakeAllResultPopView, TakeAllResultPopViewData> {
public:
    using CurrencyType = View::Content::ObtainingItem::CurrencyType;

    struct RefreshData {
        bool takeAll = false;
        int32_t ticketCount = 0;
        int32_t goldCount = 0;
        int32_t cashCount = 0;
        int32_t couponCount = 0;
        // Runs once, when the popup is first hidden after this showing.
        Delegate<void()> onComplete;
        View::UILocale::Data noticeLocale{std::string()};

        /// The sums of the transaction's tickets, fashion coupons, cash and gold; other kinds are not counted.
        static RefreshData From(const Ref<Model::Service::Content::ObtainingItem::ObtainTransaction>& transaction);
        static RefreshData From(CurrencyType type, int32_t quantity, View::UILocale::Data notice);
    };

    void Show(const RefreshData& data);
    using BasePop::Show;
    void Hide() override;

protected:
    std::string TemplatePath() const override { return "rewards/take_all_result_pop_view"; }
    bool CreatePop() override;

private:
    void OnRefresh(const RefreshData& data);
};

class TakeAllResultPop : public DynamicPop<TakeAllResultPopInstnace> {
public:
    using RefreshData = TakeAllResultPopInstnace::RefreshData;

    static void Show(const RefreshData& data);
};

}
