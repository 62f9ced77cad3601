/*
 * Shows how a match moved the player's grade and points, as a timed sequence the player closes
 * with OK. Show has InitializeData copy the season's grade and point before and after the pending
 * update into the popup's data, then opens the view. SetOnShowTask hands those four numbers to
 * Init, which sets the starting picture and starts one coroutine chosen by comparing old with new.
 * The coroutines drive the animators step by step and reveal OK last; pressing it reaches OnNext,
 * which hides the popup and runs the registered action. Below the top grade points are badges, at
 * the top grade a number on a medal.
 */
#include "features/ranking/screens/popups/change_rank_grade_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/animation/animator.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/ranking/model/rank.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "runtime/format.h"
#include "widgets/common/utility/view_utility.h"

namespace Program::View::Pop::Content::Ranking {

using Model::Service::Content::BuiltInAudio;
using Extension::Lumo3D::CoroutineTaskManager;
using View::Extensions::RankViewUtility;

// The animator is optional, so Play and Stop test it first; an emblem without one still shows both
// grades.
REGISTER_COMPONENT(GradeUpView, Optional(animator), oldGradeView, newGradeView);
REGISTER_COMPONENT(ChangeRankGradePopView, gradeViews, badgesGo, badges, medalAnimator, medalParticles, medalsAmount,
                   messageBox, message, messageOfTopGrade, messageAnimator, okButton);

namespace {

// The grade where the medal's count takes over from the badges. Init compares both ends of the
// change with it to pick the starting picture and the coroutine.
constexpr int TopGrade = 26;

const char* Trigger(ChangeRankGradePopView::AnimationType type) {
    switch (type) {
        case ChangeRankGradePopView::AnimationType::Enable: return "e";
        case ChangeRankGradePopView::AnimationType::Disable: return "d";
        case ChangeRankGradePopView::AnimationType::InitEnable: return "ie";
        case ChangeRankGradePopView::AnimationType::InitDisable: return "id";
        case ChangeRankGradePopView::AnimationType::RankUp: return "r";
        case ChangeRankGradePopView::AnimationType::RankUpTop: return "rt";
    }
    return "";
}

}

// GradeUpView

void GradeUpView::SetView(int oldGrade, int newGrade) {
    // Init hides every emblem beforehand, so the chosen one has to be switched on here.
    GetNode()->SetActive(true);
    // Puts a reused emblem back to its state before the turn; the directing coroutine calls Play
    // later, when the badges are full.
    Stop();
    oldGradeView->SetView(oldGrade);
    newGradeView->SetView(newGrade);
}

void GradeUpView::Play() {
    if (animator) animator->SetTrigger("s");
}

void GradeUpView::Stop() {
    if (animator) animator->Play("i");
}

// ChangeRankGradePopView

void ChangeRankGradePopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(okButton, Event::Touch_Next);
    // No emblem may show until Init has picked one; empty slots in the list are skipped.
    for (const Handle<GradeUpView>& grade : gradeViews) {
        if (grade) grade->GetNode()->SetActive(false);
    }
}

void ChangeRankGradePopView::OnDestroy() {
    RemoveEvent(Event::Touch_Next);
    // Both coroutines touch the badges, medal and texts after each wait, so they are stopped
    // before the lists are cleared and the base is torn down.
    CoroutineTaskManager::RemoveTask(directing);
    CoroutineTaskManager::RemoveTask(mtmCoroutine);
    gradeViews.Clear();
    badges.Clear();
    Base::OnDestroy();
}

void ChangeRankGradePopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    if (const Ref<ChangeRankGradePopViewData>& shown = ViewData()) {
        Init(shown->OldGrade, shown->OldPoint, shown->NewGrade, shown->NewPoint);
    }
}

// Maps the new grade's tier to an emblem: tiers 0 and 1 share emblem 0, tier 2 has emblem 1, tiers
// 3 and 4 share emblem 2, tiers 5 and 6 share emblem 3. Without a rise, or with another tier, it
// is emblem 0. A rise into tier 4, for example, gives 2.
int ChangeRankGradePopView::GradeViewIndex(int oldGrade, int newGrade) {
    if (newGrade <= oldGrade) return 0;
    switch (RankViewUtility::GetTierByGrade(newGrade)) {
        case 0:
        case 1: return 0;
        case 2: return 1;
        case 3:
        case 4: return 2;
        case 5:
        case 6: return 3;
        default: return 0;
    }
}

void ChangeRankGradePopView::PlayBadge(int index, AnimationType type) {
    // An index without a badge is passed over, so the coroutines can count to three without
    // checking the list.
    if (const Handle<Engine::Animator> badge = badges.GetOrDefault(index)) badge->SetTrigger(Trigger(type));
}

// Init hides the button by scaling it to zero, not by deactivating its node, so restoring the
// scale is enough to bring it back.
void ChangeRankGradePopView::ShowOk() { okButton->GetTransform()->SetLocalScale({1, 1, 1}); }

void ChangeRankGradePopView::ShowMessage(bool topGrade) {
    const Ref<ChangeRankGradePopViewData>& shown = ViewData();
    if (!shown) return;
    messageBox->GetTransform()->SetLocalScale({1, 1, 1});
    if (topGrade) messageOfTopGrade->SetDatas(shown->TopGradeMessageData);
    else message->SetDatas(shown->MessageData);
    // The two texts share one box, so exactly one of them is left active.
    message->GetNode()->SetActive(!topGrade);
    messageOfTopGrade->GetNode()->SetActive(topGrade);
    messageAnimator->SetTrigger("s");
}

void ChangeRankGradePopView::Init(int oldGrade, int oldPoint, int newGrade, int newPoint) {
    for (const Handle<GradeUpView>& grade : gradeViews) {
        if (grade) grade->GetNode()->SetActive(false);
    }
    currentGradeView = gradeViews.GetOrDefault(GradeViewIndex(oldGrade, newGrade));
    if (currentGradeView) currentGradeView->SetView(oldGrade, newGrade);
    badgesGo->SetActive(oldGrade < TopGrade);
    if (oldGrade < TopGrade) {
        medalAnimator->SetTrigger("id");
        // Badges count from zero, so those below oldPoint start lit: with 2 points, badges 0 and 1
        // are lit and badge 2 is out.
        for (int i = 0; i < badges.Count(); ++i) PlayBadge(i, i < oldPoint ? AnimationType::InitEnable : AnimationType::InitDisable);
    } else {
        medalsAmount->SetText(Format("{0}", oldPoint));
        medalAnimator->SetTrigger("ie");
    }
    messageBox->GetTransform()->SetLocalScale({0, 0, 0});
    okButton->GetTransform()->SetLocalScale({0, 0, 0});

    // Stops the sequence of an earlier Init, or two coroutines would drive the same badges.
    CoroutineTaskManager::RemoveTask(directing);
    // A loss within a grade is tested first, because such a pair would also match the next branch.
    // Grade 5 going from 2 points to 1 counts down here; grade 5 staying at 1 point falls to the
    // next branch, whose loop then plays nothing before OK appears. 25 to 26 takes the third
    // branch, 26 to 26 with a gain or no change the last.
    if (oldGrade == newGrade && newPoint < oldPoint) {
        directing = CoroutineTaskManager::AddTask(oldGrade == TopGrade ? Directing_PointDown_M(newPoint) : Directing_PointDown_B(oldPoint, newPoint));
    } else if (oldGrade < TopGrade && newGrade < TopGrade) {
        directing = CoroutineTaskManager::AddTask(Directing_PointUp_BtB(oldGrade, oldPoint, newGrade, newPoint));
    } else if (oldGrade < TopGrade && newGrade == TopGrade) {
        directing = CoroutineTaskManager::AddTask(Directing_PointUp_BtM(oldPoint, newPoint));
    } else if (oldGrade == TopGrade && newGrade == TopGrade) {
        // Ends a count still running from an earlier Init before its handle is overwritten; with
        // none running it returns at once.
        Complete_Directing_PointUp_MtM(newPoint);
        mtmCoroutine = CoroutineTaskManager::AddTask(Directing_PointUp_MtM(oldPoint, newPoint));
    }
}

Task ChangeRankGradePopView::Directing_PointDown_B(int oldPoint, int newPoint) {
    co_await Seconds(0.75f);
    // Goes from the last lit badge downwards: from 3 points to 1 it puts out badge 2, then badge
    // 1.
    for (int i = oldPoint - 1; i >= newPoint; --i) {
        PlayBadge(i, AnimationType::Disable);
        BuiltInAudio::Play(BuiltInAudio::Disk_Down);
        co_await Seconds(0.15f);
    }
    co_await Seconds(0.5f);
    ShowOk();
}

Task ChangeRankGradePopView::Directing_PointDown_M(int newPoint) {
    co_await Seconds(0.75f);
    medalsAmount->SetText(Format("{0}", newPoint));
    BuiltInAudio::Play(BuiltInAudio::Disk_Down);
    co_await Seconds(0.5f);
    ShowOk();
}

Task ChangeRankGradePopView::Directing_PointUp_BtB(int oldGrade, int oldPoint, int newGrade, int newPoint) {
    co_await Seconds(0.75f);
    if (newGrade > oldGrade) {
        // A rise first fills the three badges, then turns the emblem, then empties the row into
        // the new grade and lights that grade's points. From 1 point to 1 point in the next grade,
        // badges 1 and 2 light, all three play RankUp, and badge 0 lights again; OK follows about
        // 3.35 seconds after the start.
        for (int i = oldPoint; i <= 2; ++i) {
            PlayBadge(i, AnimationType::Enable);
            BuiltInAudio::Play(BuiltInAudio::Disk_Up);
            co_await Seconds(0.125f);
        }
        co_await Seconds(0.9f);
        if (currentGradeView) currentGradeView->Play();
        BuiltInAudio::Play(BuiltInAudio::Change_Grade);
        co_await Seconds(0.35f);
        ShowMessage(false);
        for (int i = 0; i < 3; ++i) {
            PlayBadge(i, AnimationType::RankUp);
            co_await Seconds(0.15f);
        }
        for (int i = 0; i < newPoint; ++i) {
            PlayBadge(i, AnimationType::Enable);
            BuiltInAudio::Play(BuiltInAudio::Disk_Up);
            co_await Seconds(0.15f);
        }
    } else {
        // Within one grade just the gained badges light: from 1 point to 3, badges 1 and 2.
        for (int i = oldPoint; i < newPoint; ++i) {
            PlayBadge(i, AnimationType::Enable);
            BuiltInAudio::Play(BuiltInAudio::Disk_Up);
            co_await Seconds(0.25f);
        }
    }
    co_await Seconds(0.5f);
    ShowOk();
}

Task ChangeRankGradePopView::Directing_PointUp_BtM(int oldPoint, int newPoint) {
    co_await Seconds(0.75f);
    for (int i = oldPoint; i <= 2; ++i) {
        PlayBadge(i, AnimationType::Enable);
        BuiltInAudio::Play(BuiltInAudio::Disk_Up);
        co_await Seconds(0.125f);
    }
    co_await Seconds(0.25f);
    if (currentGradeView) currentGradeView->Play();
    BuiltInAudio::Play(BuiltInAudio::Change_Grade);
    co_await Seconds(0.35f);
    ShowMessage(true);
    for (int i = 0; i < 3; ++i) {
        PlayBadge(i, AnimationType::RankUpTop);
        co_await Seconds(0.15f);
    }
    co_await Seconds(0.25f);
    // The badge row gives way to the medal, whose text is set before its trigger so that it
    // appears with the new count.
    badgesGo->SetActive(false);
    medalsAmount->SetText(Format("{0}", newPoint));
    medalAnimator->SetTrigger("s");
    BuiltInAudio::Play(BuiltInAudio::Disk_Up);
    co_await Seconds(0.5f);
    ShowOk();
}

Task ChangeRankGradePopView::Directing_PointUp_MtM(int oldPoint, int newPoint) {
    // The particles stay off until the last step of the count.
    medalParticles->SetActive(false);
    co_await Seconds(0.75f);
    const int count = newPoint - oldPoint;
    if (count > 0) {
        co_await Seconds(0.25f);
        // Counts up one point per pass. From 10 to 12 the first pass shows 11 and waits 0.25
        // seconds; the second turns the particles on, shows 12 and waits 0.5. The increment comes
        // before that wait, so the comparison already sees whether another pass follows.
        for (int n = 0; n < count;) {
            medalAnimator->SetTrigger("vu");
            BuiltInAudio::Play(BuiltInAudio::Disk_Up);
            co_await Seconds(0.28f);
            if (n + 1 == count) medalParticles->SetActive(true);
            medalsAmount->SetText(Format("{0}", oldPoint + n + 1));
            ++n;
            co_await Seconds(n < count ? 0.25f : 0.5f);
        }
    }
    Complete_Directing_PointUp_MtM(newPoint);
}

void ChangeRankGradePopView::Complete_Directing_PointUp_MtM(int newPoint) {
    // Reached both from the end of the count and from Init, so an empty handle means there is
    // nothing to finish.
    if (!mtmCoroutine) return;
    // The handle is cleared before anything else, so a repeated call does nothing. The task is
    // removed last because the caller may be that very coroutine.
    TaskHandle running = std::exchange(mtmCoroutine, nullptr);
    medalsAmount->SetText(Format("{0}", newPoint));
    ShowOk();
    medalAnimator->SetTrigger("i");
    CoroutineTaskManager::RemoveTask(running);
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;
using View::UILocale;
using View::Extensions::RankViewUtility;
using Codes = Model::Domain::Code::LocaleCode::Codes;

namespace {

std::string Text(Codes code) { return Locale::IsOpened() ? Locale::Get(static_cast<Model::Domain::TextId>(code), "") : ""; }

}

void ChangeRankGradePop::RegistOnNext(Delegate<void()> action) {
    // Without an open popup the action is dropped.
    if (IsOpened()) Current()->RegistOnNext(std::move(action));
}

bool ChangeRankGradePop::Show(Delegate<void()> exceptCallback) { return IsOpened() && Current()->Show(std::move(exceptCallback)); }

bool ChangeRankGradePopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    // Clears what an earlier use left, so an action has to be registered after the popup is
    // created or it is lost here.
    callback = nullptr;
    isFunctioned = false;
    InitializeLocale();
    BindEvent(View::Pop::Content::Ranking::ChangeRankGradePopView::Event::Touch_Next, {this, &ChangeRankGradePopInstance::OnNext});
    return true;
}

void ChangeRankGradePopInstance::InitializeLocale() {
    const auto data = CastedData();
    // Read when a message is filled in, not now: the grades are still unset at creation and arrive
    // with InitializeData.
    const auto shownGrade = [data] { return RankViewUtility::ConvertViewRankGrade(data->NewGrade); };
    data->MessageData = UILocale::Data(static_cast<Model::Domain::TextId>(Codes::RANKING_POP_GRADE_UP_MSG1));
    data->MessageData.format = true;
    data->MessageData.callback = [shownGrade](UILocale::Data& self) {
        // The second message is itself a pattern: the grade goes into it first, and the result is
        // then wrapped in the colour and size tags.
        self.AddValues(Format("<color=#F8FF3FFF><size=55>{0}</size></color>", Format(Text(Codes::RANKING_POP_GRADE_UP_MSG2), shownGrade())),
                       Format("<color=#F8FF3FFF><size=50>{0}</size></color>", Text(Codes::RANKING_POP_GRADE_UP_MSG3)));
    };
    data->TopGradeMessageData = UILocale::Data(static_cast<Model::Domain::TextId>(Codes::RANKING_POP_GRADE_MAX_MSG1));
    data->TopGradeMessageData.format = true;
    data->TopGradeMessageData.callback = [shownGrade](UILocale::Data& self) {
        self.AddValues(Format("<color=#F8FF3FFF><size=65>{0}</size></color>", Format(Text(Codes::RANKING_POP_GRADE_UP_MSG2), shownGrade())),
                       Format("<color=#F8FF3FFF>{0}</color>", Text(Codes::RANKING_POP_GRADE_MAX_MSG2)),
                       Format("<color=#F8FF3FFF>{0}</color>", Text(Codes::RANKING_POP_GRADE_MAX_MSG3)));
    };
}

bool ChangeRankGradePopInstance::InitializeData() {
    const Ref<Rank> rank = Rank::IsOpened() ? Rank::OnGoingData() : nullptr;
    if (!rank) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChangeRankGradePop_SetView_Null_OnGoingSeason);
        return false;
    }
    const auto data = CastedData();
    // The old pair must be copied before UpdatePoint, since the same object supplies the new pair
    // afterwards; read later, both pairs would be equal and no change would show.
    data->OldGrade = rank->Grade();
    data->OldPoint = rank->Point();
    rank->UpdatePoint();
    data->NewGrade = rank->Grade();
    data->NewPoint = rank->Point();
    return true;
}

bool ChangeRankGradePopInstance::Show(Delegate<void()> exceptCallback) {
    // The data has to be complete before the base shows the view, which reads it to start the
    // sequence. exceptCallback runs just when there is no ongoing season; on success it is not
    // kept.
    if (!InitializeData()) {
        exceptCallback.CallIfSet();
        return false;
    }
    return GenericBasePop::Show();
}

void ChangeRankGradePopInstance::OnNext() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // Repeated presses still click but go no further, so the action runs once; CreatePop resets
    // the flag.
    if (isFunctioned) return;
    isFunctioned = true;
    ChangeRankGradePop::Hide();
    callback.CallIfSet();
}

}
