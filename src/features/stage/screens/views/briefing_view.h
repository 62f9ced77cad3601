#pragma once

#include <set>

#include "content/domain/type/family_type.h"
#include "features/stage/screens/views/mission_slot_view.h"
#include "view/text/ui_locale.h"

namespace Program::View::Content::Common {
class MusicInfoView;
}

namespace Program::View::Content {
class AchievementsView;
}

namespace Program::View::Content::CellInventory {
class CellEquippedInfoView;
}

namespace Program::View::Content::Briefing {

using FamilySet = std::set<Model::Domain::Type::FamilyType>;

/// One family mark; its `on` part lights when the deck holds that family.
class SimpleFamilyView : public BaseView {
    COMPONENT(SimpleFamilyView, BaseView);

public:
    void SetView(bool isOn);
    void OnDestroy() override;

private:
    Handle<Engine::Node> on;
};

/// The chapter and difficulty, and the families whose notes the stage holds, lit for those the deck has.
class StageInfoView : public BaseView {
    COMPONENT(StageInfoView, BaseView);

public:
    struct ViewData {
        UILocale::Data LocaleChapter{true, 1, nullptr};
        UILocale::Data LocaleDifficult{std::string()};
        FamilySet AppearSet;
        FamilySet HasSet;
    };

    void SetView(const ViewData& data);
    void SetHasFamily(const FamilySet& hasSet);
    void OnDestroy() override;

private:
    Handle<UILocale> textChapter;
    Handle<UILocale> textDifficult;
    /// Index i stands for the family of value i.
    List<Handle<SimpleFamilyView>> familys;
};

/// The score to reach, the stars won and the mission slots.
class MissionView : public BaseView {
    COMPONENT(MissionView, BaseView);

public:
    enum class Event { Touch_ChangeCell, Touch_ChangeClothes };

    void SetData(int32_t clearValue, int achievementCount, const List<MissionSlotView::ViewData>& missionDataList);
    const List<Handle<MissionSlotView>>& MissionSlotList() const { return missionSlotList; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    Handle<Engine::Text> clearValueBox;
    Handle<AchievementsView> achievementsView;
    List<Handle<MissionSlotView>> missionSlotList;
};

}

namespace Program::View::Content {

/// The panel before a play: the stage, its missions, the deck, the song, and the ways on.
class BriefingView : public BaseView {
    COMPONENT(BriefingView, BaseView);

public:
    enum class Event { Touch_Back, Touch_Start, Touch_Card, Touch_Story, Touch_Skip };

    struct ViewData {
        UILocale::Data localeChapter{true, 1, nullptr};
        UILocale::Data localeDifficult{std::string()};
        Briefing::FamilySet appearSet;
        Briefing::FamilySet hasSet;
        int32_t clearValue = 0;
        int achievementCount = 0;
        List<Briefing::MissionSlotView::ViewData> missionDataList;
        UILocale::Data localeMusic{std::string()};
    };

    void SetView(const ViewData& data);
    const Handle<Briefing::StageInfoView>& StageInfoView() const { return stageInfoView; }
    const Handle<Briefing::MissionView>& MissionView() const { return missionView; }
    /// The equipped deck's tabs and cards; its card touches come out as Touch_Card with the slot.
    const Handle<CellInventory::CellEquippedInfoView>& EquippedInfoView() const { return equippedInfoView; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    Handle<Engine::Button> buttonBack;
    Handle<Briefing::StageInfoView> stageInfoView;
    Handle<Briefing::MissionView> missionView;
    Handle<CellInventory::CellEquippedInfoView> equippedInfoView;
    Handle<Engine::Button> buttonNext;
    Handle<Engine::Button> buttonStory;
    Handle<Engine::Button> buttonSkip;
    Handle<Common::MusicInfoView> musicInfoView;
};

}
