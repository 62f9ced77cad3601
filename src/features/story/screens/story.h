#pragma once

#include "content/domain/type/stage_types.h"
#include "content/cdn/cdn_object.h"
#include "content/domain/type/tutorial_code.h"
#include "core/pages/contents_present.h"
#include "features/story/screens/story_root_view.h"

namespace Program::Presents {

/// Plays one story scene full screen and then opens the page that follows it: a story stage's scene before its
/// briefing, or the first visit's scene of the streaming or the concert mode. The scene itself is played by the story
/// host; the page clears the screen, chooses the scene and moves on once, whether the scene ends or is skipped.
class Story : public Core::ContentsPresent<View::StoryView> {
public:
    using GameModeType = Model::Domain::Type::GameModeType;

    struct OpenArg {
        GameModeType gameMode = GameModeType::Normal;
        /// For a story stage, the StageItem whose scene is shown.
        Any obj;

        GameModeType GameMode() const { return gameMode; }
        const Any& Obj() const { return obj; }
    };

    static constexpr const char* FailToast = "예기치 못한 문제가 발생하여 스토리를 불러오지 못하였습니다.";
    static constexpr const char* UnusualTitle = "비정상적인 접근입니다.";
    static constexpr const char* UnusualMessage = "지속적으로 문제 발생 시 고객센터에 문의해주세요.";

    const Core::PresentType& NextPresent() const { return nextPresent; }
    const Any& NextPresentsArg() const { return nextPresentsArg; }
    bool IsDone() const { return done; }

protected:
    /// A story that was watched is not played again because the page after it could not be made.
    bool MayOpenAgain() const override { return false; }
    void OnOpen(const Any& openArg) override;
    void OnClose(const Core::PresentType& nextPresent) override;

private:
    void OnOpenArg(const Any& openArg);
    void StopOpenTask();
    Task OpenTask();
    void OpenStory();
    void OpenStory_Normal();
    void OpenStory_Raduv();
    void OpenStory_Radadudir();
    void OpenSuccess();
    void OpenFail();
    void Done();
    void OnBack() override;
    /// Opens the next page, unless the page has left already.
    void LeaveOnce();
    void ClearSeasonTutorial();
    /// Leaves the scene owed after its bundle could not be had: a stage's counts as not watched again, and a
    /// season's first-visit scene is offered at the next visit.
    void KeepOwed();
    void UnusualAccess(Core::PresentType type, Any openArg);

    TaskHandle openTaskCoroutine;
    GameModeType gameMode = GameModeType::Normal;
    Any obj;
    Core::PresentType nextPresent;
    Any nextPresentsArg;
    /// The scene's end and the skip button may both report it; the page leaves once.
    bool done = false;
    /// The season's first-visit scene, counted as seen once it opens or fails for any reason but its bundle.
    std::optional<Model::Domain::Type::TutorialCode> seasonTutorial;
    /// A stage's scene by its chapter and stage index, which counts as watched from the moment it opens.
    struct StageScene {
        int64_t chapterCode = 0;
        int32_t index = 0;
    };
    /// The stage's scene when it was still owed as the page opened it, so that a failed bundle leaves it owed.
    std::optional<StageScene> owedStageScene;
    /// The bundle that the scene comes from: whether it could be had decides what a failure leaves owed.
    Ref<Model::Service::Content::CdnHelper::CdnAssetBundle> storyBundle;
};

}
