#pragma once

#include "core/pages/present.h"
#include "engine/scene/scene.h"

namespace Program::Core {

/// The state behind Present's static operations: it closes, loads, opens and steps the pages.
class Present::Service : public ISingleton {
    friend Present;

    struct Request {
        PresentType presentType;
        LoadRuleData rule;
        Any openArg;
        Action callback;
    };

    void CloseSingleton() override;

    void OpenNext(Request request);
    void Park(Request request);
    void StartLoad(const LoadRuleData& rule);
    bool IsLoadUnderWay() const { return fastOpenWait || asyncOper || asyncOperFakeOpenForGarbageCollect; }
    /// True once the page's scene is there.
    bool AdvanceLoad();
    void FinishLoad();
    /// `failure` is why the page's scene could not be built, if it could not.
    void OpenPresent(const std::string& failure);
    Handle<View::PresentView> FindView() const;
    void ClosePresent(const PresentType& nextPresent);

    /// The framework's answer to a page whose scene or view could not be made (present_way_back.cpp).
    void AnswerLoadFailure(const std::string& reason);
    /// The way back has opened: the player reads why, unless a later failure has spoken since.
    void TellWayBack(int32_t failure, const std::string& reason);
    /// Nowhere to go back to: the cover goes, and the dialog opens `retry` again when it is answered.
    void AskRetry(int32_t failure, Request retry, const std::string& reason);

    void Update();
    void LateUpdate();
    void Back();
    void Suspend();
    void Resume();
    void ShowView(bool isShown) const;

    /// Logs an exception of `call` as "PRESENT:<tag>:".
    void Guard(const char* tag, const auto& call) const;
    /// The same for a hook of the open page, when there is one.
    void CallPage(const char* tag, void (Present::*hook)()) const;

    PresentType presentTypePrev;
    PresentType presentType;
    Ref<Present> preloadPresent;
    Ref<Present> loadedPresent;
    int32_t presentGeneration = 0;
    bool isChanging = false;

    Any openArg;
    Action openCallback;
    Action openListener;
    std::optional<Request> wait;

    /// The load of the page's scene, and before it that of "Next".
    Ref<Engine::SceneOperation> asyncOper;
    Ref<Engine::SceneOperation> asyncOperFakeOpenForGarbageCollect;
    /// A direct load waits for the page's DoOpen.
    bool fastOpenWait = false;
    /// The last page's root, which is still there when the new scene was loaded beside its own.
    Handle<Engine::Node> unloadWaitObj;

    /// Where a page that cannot be built sends the player: the last page that opened and may open again, as it
    /// opened.
    struct Place {
        PresentType presentType;
        Any openArg;
    };
    std::optional<Place> lastPlace;
    /// The player has not yet read what the last failure told: while so, a page that fails is not left for another
    /// by itself, since pages that lead on of their own accord would go round for good.
    bool isNoticeDue = false;
    /// Numbers the failures, so that the answer to an older one finds that it has been overtaken.
    int32_t failures = 0;
    /// The dialog of the last failure, or -1.
    int64_t noticeDialog = -1;

    BackPreProcessCallback backPreProcess;
    BackPostProcessCallback backPostProcess;
    bool isEnableBackButton = false;
    bool isSuspended = false;
    bool isResumeStart = false;
    int32_t hideCount = 0;
};

}
