#pragma once

#include "features/stage/screens/views/mission_slot_view.h"

namespace Engine {
class CanvasGroup;
class ClipPlayer;
}

namespace Program::View::Content::StoryResult {

using MissionSlotView = Briefing::MissionSlotView;

/// The stage's three missions and their trophies: missions cleared by this play light up one by one and their trophies
/// fly in; with all three the full emblem shows.
class AchievementsView : public BaseView {
    COMPONENT(AchievementsView, BaseView);

public:
    struct ViewData {
        /// Missions cleared before this play.
        int32_t CurrentAchievementsCount = 0;
        /// The missions this play cleared, ascending.
        List<int32_t> CompleteAchievementsIndexs;
        List<MissionSlotView::ViewData> MissionDatas;
    };

    static constexpr const char* AppearClip = "AppearAchievements";
    static constexpr const char* DisappearClip = "DisappearAchievements";

    void OnDestroy() override;
    void Init();
    void SetAchievements(int count);
    void SetView(const ViewData& data);
    void PlayIn();
    void PlayOut();
    bool IsPlaying() const { return static_cast<bool>(directIn) || static_cast<bool>(directOut); }
    int32_t CurrentCount() const { return currentCount; }
    bool IsFull() const;

private:
    Task DirectIn();
    Task DirectOut();
    Task TrophyEffect(int index);
    void PlayClip(const char* name);

    Handle<Engine::Node> trophy;
    Handle<Engine::Node> trophy_Full;
    Handle<Engine::ClipPlayer> anim;
    Handle<Engine::CanvasGroup> groupTrophy;
    List<Handle<Engine::ClipPlayer>> trophyAnims;
    List<Handle<MissionSlotView>> missions;
    List<Handle<Engine::Node>> fxList;
    int32_t currentCount = 0;
    List<int32_t> completeIndexs;
    TaskHandle directIn;
    TaskHandle directOut;
};

}
