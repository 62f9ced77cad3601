#pragma once

#include "features/ranking/screens/views/grade_view.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Animator;
class Button;
class Text;
}

namespace Program::View::Pop::Content::Ranking {

/// The emblem of a band of tiers, which turns from the old grade to the new one.
class GradeUpView : public BaseView {
    COMPONENT(GradeUpView, BaseView);

public:
    void SetView(int oldGrade, int newGrade);
    void Play();
    void Stop();

private:
    Handle<Engine::Animator> animator;
    Handle<View::Content::Ranking::GradeView> oldGradeView;
    Handle<View::Content::Ranking::GradeView> newGradeView;
};

struct ChangeRankGradePopViewData : Presents::PopupController::BasePopViewData {
    int32_t OldGrade = -1, OldPoint = -1, NewGrade = -1, NewPoint = -1;
    UILocale::Data MessageData{true, 2, nullptr};
    UILocale::Data TopGradeMessageData{true, 3, nullptr};
};

/// The points and grade that a match changed: badges that light up or go out, the grade's emblem turning, a message,
/// and at the top grade a medal that counts up; OK shows once the directing is over.
class ChangeRankGradePopView : public Presents::PopupController::GenericBasePopView<ChangeRankGradePopViewData> {
    COMPONENT(ChangeRankGradePopView, Presents::PopupController::GenericBasePopView<ChangeRankGradePopViewData>);

public:
    enum class Event { Touch_Next };
    /// One point's badge, by the animator's triggers.
    enum class AnimationType { Enable, Disable, InitEnable, InitDisable, RankUp, RankUpTop };

    void OnCreate() override;
    void OnDestroy() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;
    void Init(int oldGrade, int oldPoint, int newGrade, int newPoint);
    /// Which of the four emblems a change shows.
    static int GradeViewIndex(int oldGrade, int newGrade);
    const Handle<Engine::Button>& OkButton() const { return okButton; }
    const Handle<Engine::Text>& MedalsAmount() const { return medalsAmount; }

private:
    void PlayBadge(int index, AnimationType type);
    void ShowOk();
    void ShowMessage(bool topGrade);
    Task Directing_PointDown_B(int oldPoint, int newPoint);
    Task Directing_PointDown_M(int newPoint);
    Task Directing_PointUp_BtB(int oldGrade, int oldPoint, int newGrade, int newPoint);
    Task Directing_PointUp_BtM(int oldPoint, int newPoint);
    Task Directing_PointUp_MtM(int oldPoint, int newPoint);
    void Complete_Directing_PointUp_MtM(int newPoint);

    List<Handle<GradeUpView>> gradeViews;
    Handle<Engine::Node> badgesGo;
    List<Handle<Engine::Animator>> badges;
    Handle<Engine::Animator> medalAnimator;
    Handle<Engine::Node> medalParticles;
    Handle<Engine::Text> medalsAmount;
    Handle<Engine::Node> messageBox;
    Handle<UILocale> message;
    Handle<UILocale> messageOfTopGrade;
    Handle<Engine::Animator> messageAnimator;
    Handle<Engine::Button> okButton;
    Handle<GradeUpView> currentGradeView;
    TaskHandle directing;
    TaskHandle mtmCoroutine;
};

}

namespace Program::Presents::PopupController {

class ChangeRankGradePopInstance
    : public GenericBasePop<View::Pop::Content::Ranking::ChangeRankGradePopView,
                            View::Pop::Content::Ranking::ChangeRankGradePopViewData> {
public:
    using GenericBasePop::Show;
    void RegistOnNext(Delegate<void()> action) { callback = std::move(action); }
    /// Takes the pending points into the season and shows the change; false without a season, after `exceptCallback`.
    bool Show(Delegate<void()> exceptCallback);

protected:
    std::string TemplatePath() const override { return "ranking/popup/change_rank_grade_pop_view"; }
    bool CreatePop() override;

private:
    void InitializeLocale();
    bool InitializeData();
    void OnNext();

    Delegate<void()> callback;
    bool isFunctioned = false;
};

class ChangeRankGradePop : public StaticPop<ChangeRankGradePopInstance> {
public:
    static void RegistOnNext(Delegate<void()> action);
    static bool Show(Delegate<void()> exceptCallback);
};

}
