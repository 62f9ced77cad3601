/*
 * Declares the chapter screen and the data it is filled with. A caller first sets a resting state
 * through SetView, then starts transitions, whose callbacks tell when the next step may begin. The
 * view keeps little state of its own: the focused item, the selected difficulty, a pending chapter
 * opening and the state of the two arrows. Everything else about a chapter comes in through
 * ViewData and goes straight to the widgets.
 */
#pragma once

#include "content/cdn/cdn_object.h"
#include "features/stage/screens/views/stage_select_item_view.h"

namespace Engine {
class ClipPlayer;
class Image;
class Text;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Common {
class DifficultButtonGroupView;
}

namespace Program::View::Content::StickerPack {
class ParcelView;
}

namespace Program::View::Content {

/// One chapter at one difficulty: its header (or a lock cover), the difficulty buttons over a background each, the
/// arrows to the chapters beside it, the stage list with its highlight, and the box slots. It only shows and reports;
/// the stage page drives its transitions, each of which stops the running one of its kind without calling it back.
class StageSelectView : public BaseView {
    COMPONENT(StageSelectView, BaseView);

public:
    using Callback = Delegate<void()>;
    using DifficultType = Model::Domain::Type::DifficultType;
    // Touch_Difficult and Touch_StageSelect carry an index, the other events raised by this view
    // none. OnDestroy counts up to Touch_SkipDifficult, so it has to stay last.
    enum class Event {
        Touch_Back,
        Touch_Chapter,
        Touch_Difficult,
        Touch_Trophy,
        Touch_StageSelect,
        Touch_PrevChapter,
        Touch_NextChapter,
        Touch_SkipDifficult
    };

    struct ViewData {
        UILocale::Data LocaleChapter{std::string()};
        UILocale::Data LocaleTitle{std::string()};
        // May be null, which keeps the picture shown before.
        Ref<Model::Service::Content::CdnHelper::CdnSprite> Thumbnail;
        bool IsLockChapter = false;
        // Keeps the cover over an unlocked chapter until PlayChapterOpen is called.
        bool HasOpenEvent = false;
        List<Select::ItemView::ViewData> StageViewDatas;
        int AccessibleDifficult = -1;
        // Shown as current/total, such as 7/15, and only written for an unlocked chapter.
        int CurrentAchievementCount = 0;
        int TotalAchievementCount = 0;
    };

    void SetView(const ViewData& data);
    void SetChapterView(const ViewData& data);
    // Null leaves the items untouched; items without an entry become empty and locked.
    void SetStageViews(const List<Select::ItemView::ViewData>* stageViewDatas);
    void SetDifficult(DifficultType difficult);
    void SetBtnPrevChapterInteractable(bool value);
    void SetBtnNextChapterInteractable(bool value);
    void SetFxLock_Chapter(bool value);
    const Handle<StickerPack::ParcelView>& GetParcelView() const { return parcelView; }
    // -1 when no item is in focus. During a move it already names the new item.
    int FocusingIndex() const { return focusingIndex; }
    int SelectedLevel() const { return selectedLevel; }
    // Entries may be unset, so test each before use.
    const List<Handle<Select::ItemView>>& Views() const { return views; }

    void SetViewsTrophyButtonOff();
    void PlayChapterOpen(float playTime, Callback callback);
    void PlayChangeDifficult(int index, float playTime, Callback callback);
    // timeMax is the length of the whole run, and items start intervalTime apart. If (count - 1) *
    // intervalTime reaches timeMax, nothing is animated and the callback still runs.
    void PlayFadeStageAll(bool fadeIn, float timeMax, float intervalTime, Callback callback);
    void PlayChangeStageAll(bool appear, bool isRight, float timeMax, float intervalTime, Callback callback);
    /// Calls back with the difficulty and the item whose opening played, or (-1, -1).
    void PlayStageOpen(float playTime, Delegate<void(int, int)> callback);
    // A negative index takes the highlight away. waitTime is an extra pause between the end of the
    // move and the callback.
    void PlayFocusing(int index, float playTime, float waitTime, Callback callback);
    Engine::Vector2 GetAnchoredPosition(int index) const;
    void PlayFadeCover(bool fadeIn, float playTime, Callback callback);
    // Changes the look only and has no callback; pressing is governed by
    // SetBtnPrevChapterInteractable and SetBtnNextChapterInteractable.
    void PlayChapterArrow(bool isPrev, bool fadeIn, float playTime);

    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Task ChapterOpen(float playTime, Callback callback);
    Task ChangeDifficult(int previous, int next, float playTime, Callback callback);
    /// A fade when `slide` is false, else a slide.
    Task StageAll(bool slide, bool in, bool isRight, float timeMax, float intervalTime, Callback callback);
    Task Focusing(int previous, int index, float playTime, float waitTime, Callback callback);
    Task FadeCover(bool fadeIn, float playTime, Callback callback);
    Task ChapterArrow(bool isPrev, bool fadeIn, float playTime);

    // One per difficulty, indexed by selectedLevel; later entries draw above earlier ones.
    List<Handle<Engine::Image>> backgroundes;
    Handle<Engine::Node> frameTopDefault;
    Handle<UILocale> textChapter;
    Handle<UILocale> textTitle;
    Handle<Engine::Node> frameTopLock;
    Handle<UILocale> textLockChapter;
    Handle<Engine::Button> buttonBack;
    Handle<Engine::Button> buttonTrophy;
    Handle<Engine::Button> buttonSkip;
    Handle<Engine::Button> buttonPrevChapter;
    Handle<Engine::Button> buttonChapter;
    Handle<Engine::Button> buttonNextChapter;
    Handle<Engine::CanvasGroup> groupPrevChapter;
    Handle<Engine::CanvasGroup> groupNextChapter;
    Handle<Engine::Node> fxLock_Chapter;
    Handle<Extensions::CdnSpriteComponent> thumbnail;
    Handle<Engine::ClipPlayer> animLock;
    Handle<Engine::Node> fxLock;
    Handle<Engine::CanvasGroup> frameLockCover;
    Handle<Engine::Node> frameTrophy;
    Handle<Engine::Text> textTrophy;
    Handle<Common::DifficultButtonGroupView> groupDiffiuclt;
    List<Handle<Select::ItemView>> views;
    Handle<RectTransform> focusingCover;
    Handle<Engine::CanvasGroup> groupFocusing;
    Handle<StickerPack::ParcelView> parcelView;

    int focusingIndex = -1;
    int selectedLevel = -1;
    // Copied from ViewData and cleared once PlayChapterOpen starts the opening.
    bool hasOpenEvent = false;
    // Updated when a fade ends, not when it starts.
    bool isInPrevArrow = true;
    bool isInNextArrow = true;
    // One handle per kind of transition, null when none runs. Each coroutine clears its own before
    // calling back, so that a callback may start the same kind again; OnDestroy must list them
    // all.
    TaskHandle chapterOpen, changeDifficult, fadeStageAll, chageStageAll, focusing, fadeCover, fadePrevArrow,
        fadeNextArrow;
};

}
