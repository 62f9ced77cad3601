#pragma once

#include "content/domain/type/stage_types.h"
#include "features/stage/screens/chapter/map/chapter_hierarchy_checker.h"
#include "view/base/base_view.h"

namespace Engine {
class Animator;
class Image;
class RectTransform;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Content::StageMap {

using OpenType = Model::Domain::Type::OpenType;
using ContentPair = ChapterHierarchyChecker::ContentPair;

/// The stars of one stage on a picture map: its number and three star fills.
class StageStarView : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(StageStarView, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    /// Lays the view out like a star template of a loaded map: its number first, then its stars.
    void OnInitialize(const Handle<Engine::Node>& bundleStar);
    /// Above 3 fills all, 0 or less none.
    void SetStarCount(int starCount);
    const List<Handle<Engine::RectTransform>>& StarFills() const { return starFills; }

private:
    Handle<Engine::Text> numberText;
    Handle<Engine::RectTransform> numberRect;
    Handle<Engine::RectTransform> starRect;
    List<Handle<Engine::Image>> stars;
    List<Handle<Engine::RectTransform>> starRects;
    List<Handle<Engine::RectTransform>> starFills;
};

/// A pool of star views placed over a map.
class StageStarPoolView : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(StageStarPoolView, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    void SetOnStarPoolCount(int count);
    const List<Handle<StageStarView>>& StarViewList() const { return starViewList; }

private:
    List<Handle<StageStarView>> starViewList;
};

/// A stage on a picture map: its token, made a button, and the path to the next stage.
class StageButtonView : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(StageButtonView, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    /// Builds the button from the stage object's own children: the token first, then the path pieces.
    void OnInitialize();
    void SetStageButton(OpenType state, int starCount);
    const Handle<Engine::Button>& SelectButton() const { return selectButton; }
    const Handle<Engine::Image>& TokenImage() const { return tokenImage; }
    const List<Handle<Engine::Image>>& WayList() const { return wayList; }
    const Handle<StageStarView>& GetStageStarView() const { return stageStarView; }
    void SetStageStarView(const Handle<StageStarView>& value) { stageStarView = value; }
    int StageID() const { return stageID; }
    void SetStageID(int value) { stageID = value; }

private:
    Handle<Engine::Button> selectButton;
    Handle<Engine::Image> tokenImage;
    Handle<Engine::RectTransform> tokenRect;
    List<Handle<Engine::Image>> wayList;
    Handle<StageStarView> stageStarView;
    int stageID = -1;
};

/// The decorations of a map, each shown during its stages.
class StageContentView : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(StageContentView, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    void OnInitialize(List<ContentPair> contents) { contentList = std::move(contents); }
    void SetContent(int currentStageIndex);
    /// Those to hide, then those to show, when the next stage opens; those already right are in neither.
    std::pair<List<ContentPair>, List<ContentPair>> GetSortiedContent(int nextStageIndex) const;
    const List<ContentPair>& ContentList() const { return contentList; }

private:
    List<ContentPair> contentList;
};

/// One loaded map of a chapter and difficulty.
class StageChapterBundleView : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(StageChapterBundleView, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    List<Handle<StageButtonView>>& StageButtonList() { return stageButtonList; }
    const Handle<StageContentView>& ContentView() const { return contentView; }
    void SetContentView(const Handle<StageContentView>& value) { contentView = value; }
    const Handle<Engine::Node>& Mission() const { return mission; }
    void SetMission(const Handle<Engine::Node>& value) { mission = value; }
    int64_t Key() const { return key; }
    void SetKey(int64_t value) { key = value; }
    void Dispose();

private:
    List<Handle<StageButtonView>> stageButtonList;
    Handle<Engine::Node> mission;
    Handle<StageContentView> contentView;
    int64_t key = 0;
};

/// A difficulty tab of the map screen.
class StageCategoryButtonView : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(StageCategoryButtonView, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    enum class State { Locked, Open, Select };
    static constexpr const char* Select = "Select";

    State SetState(State value);
    State GetState() const { return state; }
    void SetClearCountText(int count, int maxCount);
    void OnEnable() override;

private:
    Handle<Engine::Node> lockShared;
    Handle<Engine::Text> clearCountText;
    Handle<Engine::Node> clearCountShared;
    Handle<Engine::Button> modeButton;
    Handle<Engine::Animator> anim;
    State state = State::Locked;
};

/// The difficulty bar: one tab selected among the open ones.
class StageCategoryView : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(StageCategoryView, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    enum class State { Easy, Normal, Hard };

    void SetState(int index);
    State GetState() const { return state; }
    void RegisterChangeListener(Delegate<void(int)> listener) { listeners.Add(std::move(listener)); }
    void Dispose() { listeners.Clear(); }

private:
    List<Handle<StageCategoryButtonView>> categoryButtons;
    State state = State::Easy;
    List<Delegate<void(int)>> listeners;
};

/// A reward checkpoint on the map's star gauge.
class StageMapStarAchievementView : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(StageMapStarAchievementView, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    enum class RewardItemState { Lock, Open, Rewarded };

    RewardItemState State() const { return state; }
    void SetState(RewardItemState value);

private:
    Handle<Engine::Text> rewardText;
    Handle<Engine::Node> checkImage;
    Handle<Engine::Button> rewardButton;
    Handle<Engine::Node> checkBG;
    RewardItemState state = RewardItemState::Lock;
};

/// The map's star gauge and its checkpoints.
class StageMapStarCollectionView : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(StageMapStarCollectionView, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    /// The on-gauge's share of the gauge is the stars' share of the most; with no stars to win it is empty.
    void SetStarGauge(int starCount, int maxStarCount);

private:
    Handle<Engine::Text> collectionStarText;
    Handle<Engine::RectTransform> gaugeTransform;
    Handle<Engine::RectTransform> gaugeOnTransform;
    List<Handle<StageMapStarAchievementView>> achievements;
};

/// The chapter button with its episode mark in front of the number.
class StageChapterButtonView : public BaseView {
    COMPONENT(StageChapterButtonView, BaseView);

public:
    void SetChapterNumber(int64_t number);

private:
    Handle<Engine::RectTransform> chapterButtonTransform;
    Handle<Engine::RectTransform> epTransform;
    Handle<Engine::Text> chapterNumberText;
    Handle<Engine::RectTransform> chapterNumbertransform;
};

/// The stage's number, its title and its three reward pictures, which turn with the stage.
class StageInfoView : public BaseView {
    COMPONENT(StageInfoView, BaseView);

public:
    void SetStageInfo(int selectStageIndex, const std::string& title);

private:
    Handle<Engine::RectTransform> panelRect;
    Handle<Engine::Text> stageText;
    Handle<Engine::Text> titleText;
    List<Handle<Extension::Lumo3D::UI::IndexedImage>> rewardImages;
    Handle<Engine::Button> nextButton;
    Handle<Engine::Image> nextImage;
    Handle<Engine::Button> completeButton;
};

/// The map screen's panel that the developer page hands to its helper.
class StageSelectViewOld : public BaseView {
    COMPONENT(StageSelectViewOld, BaseView);

public:
    const Handle<StageStarPoolView>& StarPool() const { return starPool; }
    const Handle<Engine::Button>& BackButton() const { return backButton; }
    const Handle<Engine::Button>& HighLightButton() const { return highLightButton; }
    const Handle<StageChapterButtonView>& ChapterButton() const { return chapterButton; }
    const Handle<StageCategoryView>& CategoryView() const { return categoryView; }
    const Handle<StageMapStarCollectionView>& StarCollection() const { return starCollection; }

private:
    Handle<StageStarPoolView> starPool;
    Handle<Engine::Button> backButton;
    Handle<Engine::Image> backImage;
    Handle<Engine::Button> highLightButton;
    Handle<StageChapterButtonView> chapterButton;
    Handle<StageCategoryView> categoryView;
    Handle<StageMapStarCollectionView> starCollection;
};

}
