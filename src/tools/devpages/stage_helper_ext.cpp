/*
 * Keeps the picture map of the selected chapter on show and plays the unlock of one stage at a
 * time. All methods are static and share one state object, so Init must supply the panel before
 * SetMap is called, and Clear drops it again. SetMap either shows a chapter that is already held
 * or loads its bundles and builds its maps through InitChapterBundle; both ways end in Show, which
 * places the stars, sets the buttons and starts the unlock. The stored touch event index, compared
 * with the number of cleared stages, decides whether an unlock is due. A click on the highlight
 * cross-fades the decorations, reports the stage and moves that index on.
 */
#include "tools/devpages/stage_helper_ext.h"

#include "content/domain/type/analyst_client_error_code.h"
#include "content/images/image_resource.h"
#include "content/images/sprite_packer_rt_manager.h"
#include "content/records/managed_asset_bundle.h"
#include "core/app/app_impl.h"
#include "engine/assets/template.h"
#include "engine/render/sprite.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "features/stage/model/chapter_bundle.h"
#include "features/stage/model/chapter_item.h"
#include "features/stage/model/map_item.h"
#include "features/stage/model/stage.h"
#include "features/stage/screens/chapter/map/stage_map_views.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/except_handler.h"
#include "runtime/format.h"
#include "storage/preferences/cached_value.h"
#include "tools/qa/map_asset_records.h"
#include "view/overlays/silhouette_fade.h"

namespace Program::Presents::Helper {

using namespace Model::Service::Content;
using namespace View::Content::StageMap;
using Engine::Color;
using Engine::Node;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::OpenType;
using Model::Service::Implement::AppImpl;

namespace {

// Each difficulty has its own stored integer, constructed on the first call and then reused, so
// the returned reference stays valid. The default branch also serves values other than Easy, which
// is why callers test IsMapDifficulty first.
const STORAGE::CachedInteger& TouchEventIndex(StageHelperExt::DifficultType difficult) {
    static const STORAGE::CachedInteger easy("com.vantor.nuvo.chapter.stage.easyTouchEventIndex", 0);
    static const STORAGE::CachedInteger normal("com.vantor.nuvo.chapter.stage.normalTouchEventIndex", 0);
    static const STORAGE::CachedInteger hard("com.vantor.nuvo.chapter.stage.hardTouchEventIndex", 0);
    switch (difficult) {
        case StageHelperExt::DifficultType::Normal: return normal;
        case StageHelperExt::DifficultType::Hard: return hard;
        default: return easy;
    }
}

// Without this test a difficulty that has no map would read and overwrite the easy index through
// the default branch above.
bool IsMapDifficulty(StageHelperExt::DifficultType difficult) {
    return difficult == StageHelperExt::DifficultType::Easy || difficult == StageHelperExt::DifficultType::Normal ||
           difficult == StageHelperExt::DifficultType::Hard;
}

/// The fixed update's share of the way, capped at the end.
float Share(float elapsed, float length) { return std::min(elapsed / length, 1.0f); }

}

// The list is emptied before the first view is disposed, so a second call finds nothing to do and
// a view's disposal cannot disturb the list being walked.
void StageHelperExt::BundleViewDatas::Dispose() {
    for (const Handle<StageChapterBundleView>& view : std::exchange(dataList, {})) {
        if (view) view->Dispose();
    }
}

// The state is built on first use and its destructor never runs, so the handles in it are not
// released during static destruction at exit. Clear is what lets go of them.
StageHelperExt::Static& StageHelperExt::State() {
    [[clang::no_destroy]] static Static state;
    return state;
}

// -- Touch event indexes

int StageHelperExt::GetTouchEventIndex(DifficultType difficult) {
    // The -1 matches no count of cleared stages, so CheckPerformance answers None for such a
    // difficulty.
    return IsMapDifficulty(difficult) ? TouchEventIndex(difficult).Value() : -1;
}

// The stage count comes from the last selected map, not from a map passed in, so the wrap depends
// on that selection. With 10 stages, 9 is kept and 10 becomes 0.
void StageHelperExt::SetTouchEventIndex(DifficultType difficult, int index) {
    if (!IsMapDifficulty(difficult)) return;
    const STORAGE::CachedInteger& stored = TouchEventIndex(difficult);
    stored.SetValue(index);
    // Past the last stage the walk starts again from the first.
    if (stored.Value() >= ChapterItem::GetStageCountAtLastSelectedMap(difficult)) stored.SetValue(0);
}

void StageHelperExt::AddTouchEventIndex(DifficultType difficult) {
    if (IsMapDifficulty(difficult)) SetTouchEventIndex(difficult, GetTouchEventIndex(difficult) + 1);
}

// An unlock is due only while the index equals the cleared count. With 3 stages cleared, index 3
// gives Action; the click on the highlight then stores 4, which gives None until a fourth stage is
// cleared. Index 0 with nothing cleared gives FirstAction, since there is no finished stage to
// animate from.
StageHelperExt::PerformanceType StageHelperExt::CheckPerformance(const MapItem& mapItem) {
    const int touched = GetTouchEventIndex(mapItem.MapLevelType());
    if (touched != mapItem.ClearedStageCount()) return PerformanceType::None;
    return touched == 0 ? PerformanceType::FirstAction : PerformanceType::Action;
}

// -- The map

void StageHelperExt::Init(const Handle<StageSelectViewOld>& stageSelectView) {
    // The panel must not be null, as its button is used at once.
    Static& state = State();
    state.selectStageView = stageSelectView;
    // The delegate is made once and kept, also across Clear, so that the Remove below is given the
    // same handler that an earlier Init added.
    if (!state.highlightHandler) state.highlightHandler = &StageHelperExt::OnClickHighlight;
    const Handle<Engine::Button>& highlight = stageSelectView->HighLightButton();
    // Removing before adding keeps a repeated Init on the same panel from running OnClickHighlight
    // twice for one click.
    highlight->OnClick().Remove(state.highlightHandler);
    highlight->OnClick().Add(state.highlightHandler);
    highlight->GetNode()->SetActive(false);
}

// A bundle load or an animation may still call back after this. InitChapterBundle and
// MoveHighlight test for the missing panel for that reason, so the panel handle has to be reset
// here. The highlight handler stays for the next Init.
void StageHelperExt::Clear() {
    Static& state = State();
    state.selectStageView = nullptr;
    state.currentAtlas = nullptr;
    state.currentBundleView = nullptr;
    state.onClickStage = {};
    state.bundleViewsMap.RemoveAll();
}

void StageHelperExt::SetMap(const Ref<ChapterItem>& chapterItem, const Ref<MapItem>& mapItem) {
    Static& state = State();
    const int64_t code = chapterItem->Code();
    if (!state.bundleViewsMap.CotainsKey(code)) {
        // The callback holds its own references to both items, and InitChapterBundle shows the map
        // itself once it is built, so nothing more is done here.
        ChapterBundle::Load(code, [chapterItem, mapItem] { InitChapterBundle(chapterItem, mapItem); });
        return;
    }
    const Ref<BundleViewDatas> datas = state.bundleViewsMap[code];
    // Maps are listed in the order of their difficulty, so the difficulty's number is the position
    // in the list.
    const Handle<StageChapterBundleView> view =
        datas->DataList().GetOrDefault(static_cast<int>(mapItem->MapLevelType()));
    if (!view) return;
    const PerformanceType performance = CheckPerformance(*mapItem);
    // The former view must be released and hidden before Show replaces currentBundleView. When the
    // same view is chosen again it is switched off here and on again in Show.
    if (state.currentBundleView) {
        state.bundleViewsMap.Release(state.currentBundleView->Key());
        state.currentBundleView->GetNode()->SetActive(false);
    }
    Show(view, performance, chapterItem, mapItem);
    View::SilhouetteFade::Hide(0.1f);
}

// The current view is set first because the button and unlock steps read it from the state. The
// stars come from one pool shared by the maps, so they are placed anew for the view that is about
// to appear. PerformanceStage runs last since it opens buttons that SetMapStageButtons has just
// locked.
void StageHelperExt::Show(const Handle<StageChapterBundleView>& view, PerformanceType performance,
                          const Ref<ChapterItem>& chapterItem, const Ref<MapItem>& mapItem) {
    State().currentBundleView = view;
    LayOutStars(view);
    view->GetNode()->SetActive(true);
    SetMapStageButtons(performance, chapterItem, mapItem);
    PerformanceStage(performance, chapterItem, mapItem);
}

void StageHelperExt::InitChapterBundle(const Ref<ChapterItem>& chapterItem, const Ref<MapItem>& mapItem) {
    Static& state = State();
    // Clear may have run while the bundles were loading, and then there is no panel to build into.
    if (!state.selectStageView) return;
    const int64_t code = chapterItem->Code();
    const List<Ref<Engine::Bundle>>* bundles = ChapterBundle::Get(code);
    state.currentAtlas = SpritePackerRT::IsOpened() ? SpritePackerRT::Load(SpritePackerRTManager::ChapterKey(code)) : nullptr;
    if (!bundles || !state.currentAtlas) {
        return Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::StageHelperExt_InitChapterBundle_Null);
    }
    // Worked out once, before the loop, so that the decorations chosen while building and the
    // unlock played by Show rest on the same answer.
    const PerformanceType performance = CheckPerformance(*mapItem);
    const auto datas = MakeRef<BundleViewDatas>();
    const Ref<SpritePackerRT::Atlas> atlas = state.currentAtlas;
    // A map that cannot be built ends the whole method instead of being skipped. Skipping would
    // shift the later maps in the list, and their positions have to equal their difficulties.
    for (int32_t difficult = 0; difficult < ChapterBundle::MapCount; ++difficult) {
        const Ref<Engine::Bundle> bundle = bundles->GetOrDefault(difficult);
        const Ref<Engine::Template> map =
            bundle ? bundle->Load<Engine::Template>(Format("{0}.{1}.ct", code, difficult)) : nullptr;
        if (!map) return;
        const Handle<Node> instance = map->Instantiate(state.selectStageView->GetNode());
        // A template that fails the check is left as it is: the check's message is for the map editor.
        std::string message;
        const std::optional<List<ContentPair>> contents = ChapterHierarchyChecker::Check(instance, message);
        if (!contents) return;
        instance->SetAsFirstSibling();
        const Handle<ManagedAssetBundle> records = instance->GetComponent<ManagedAssetBundle>();
        if (!records) return;
        // Each recorded image gets its sprite from the chapter's atlas by way of the resource's
        // code. An image whose filename has no resource keeps the sprite it has.
        const bool applied = MapAssetRecords::Apply(*records, [atlas](Handle<Engine::Image> image, const std::string& filename) {
            const Ref<ImageResource> resource = ImageResource::GetDataAtFilename(filename);
            if (resource) image->SetSprite(atlas->GetSprite(resource->Code()));
        });
        if (!applied) return;
        View::SilhouetteFade::Hide(0.1f);

        const Handle<StageChapterBundleView> view = instance->AddComponent<StageChapterBundleView>();
        view->SetKey(code);
        state.currentBundleView = view;
        datas->DataList().Add(view);
        // The children of the map's root are found by position: 1 holds the stage buttons, 2 the
        // star places and 3 the decorations. Reordering them in a template changes what is built
        // here.
        for (const Handle<Node>& stage : instance->Child(1)->Children()) {
            const Handle<StageButtonView> button = stage->AddComponent<StageButtonView>();
            button->OnInitialize();
            // The count before the button is added is its index from 0, which is also the index
            // used to look up the stage in the map item.
            const int index = view->StageButtonList().Count();
            button->SetStageID(index);
            // The handler is looked up at the time of the click, so one set by SetOnClickStage
            // after the map was built is still called.
            button->SelectButton()->OnClick().Add([index] { State().onClickStage.CallIfSet(index); });
            view->StageButtonList().Add(button);
        }
        view->SetMission(instance->Child(2));
        // The buttons must already be in the view's list, because each star is handed to the
        // button at the same index.
        LayOutStars(view);
        const Handle<StageContentView> contentView = instance->Child(3)->AddComponent<StageContentView>();
        contentView->OnInitialize(*contents);
        view->SetContentView(contentView);
        const int cleared = mapItem->ClearedStageCount();
        // With 10 stages and 4 cleared, a due unlock starts from content 4, and the click on the
        // highlight later fades to min(10, 4 + 1) = 5. With no unlock due, content 5 is set at
        // once. With all 10 cleared, the cap keeps it at 10.
        contentView->SetContent(performance == PerformanceType::Action        ? cleared
                                : performance == PerformanceType::FirstAction ? 0
                                                                              : std::min(mapItem->StageCount(), cleared + 1));
        instance->SetActive(false);
    }
    // This line is reached only when every map was built, so a chapter is never held with part of
    // its maps.
    state.bundleViewsMap.Add(code, datas);
    const Handle<StageChapterBundleView> shown = datas->DataList().GetOrDefault(static_cast<int>(mapItem->MapLevelType()));
    if (shown) Show(shown, performance, chapterItem, mapItem);
}

// Pairs star places, pooled stars and buttons by index, stopping at the shorter of the first two
// lists. A place without a button still gets its star. The node of star places is active only
// while the stars are set up from it.
void StageHelperExt::LayOutStars(const Handle<StageChapterBundleView>& view) {
    const Handle<StageStarPoolView> pool = State().selectStageView->StarPool();
    const Handle<Node>& mission = view->Mission();
    if (!mission) return;
    mission->SetActive(true);
    const List<Handle<Node>> missions = mission->Children();
    for (int k = 0; k < missions.Count() && k < pool->StarViewList().Count(); ++k) {
        const Handle<StageStarView>& star = pool->StarViewList()[k];
        star->OnInitialize(missions[k]);
        if (const Handle<StageButtonView> button = view->StageButtonList().GetOrDefault(k)) button->SetStageStarView(star);
    }
    pool->SetOnStarPoolCount(missions.Count());
    mission->SetActive(false);
}

// Once one button is locked, all later ones are too. With an unlock due at index 3, performed is
// 2: buttons 0 and 1 show their real state and the rest are locked, so that PerformanceStage can
// open 2 and then 3. With index 0 all are locked. With none due, the first missing or locked stage
// starts the locked run.
void StageHelperExt::SetMapStageButtons(PerformanceType performance, const Ref<ChapterItem>&, const Ref<MapItem>& mapItem) {
    const int touched = GetTouchEventIndex(mapItem->MapLevelType());
    const int performed = std::max(touched - 1, 0);
    bool locked = false;
    const List<Handle<StageButtonView>>& buttons = State().currentBundleView->StageButtonList();
    for (int i = 0; i < buttons.Count(); ++i) {
        const Ref<StageItem> stage = mapItem->GetStageItemAtIndex(i);
        if (!locked && performance != PerformanceType::None && i == performed) locked = true;
        if (!locked && (!stage || stage->OpenState() == OpenType::Lock)) locked = true;
        if (locked) {
            buttons[i]->SetStageButton(OpenType::Lock, 0);
        } else {
            // The stage cannot be null here, since a missing one has set locked above.
            buttons[i]->SetStageButton(stage->OpenState(), stage->AchievementCount());
        }
    }
}

void StageHelperExt::PerformanceStage(PerformanceType performance, const Ref<ChapterItem>&, const Ref<MapItem>& mapItem) {
    const Handle<Engine::Button> highlight = State().selectStageView->HighLightButton();
    const List<Handle<StageButtonView>> buttons = State().currentBundleView->StageButtonList();
    switch (performance) {
        case PerformanceType::None: highlight->GetNode()->SetActive(false); return;
        case PerformanceType::FirstAction:
            buttons[0]->SetStageButton(OpenType::Open, 0);
            MoveHighlight(0);
            return;
        case PerformanceType::Action: break;
    }
    // Input stays off until the last callback of the chain below turns it on again, so every path
    // through that chain has to reach it.
    AppImpl::SetEnableInput(false);
    // The map on show names the difficulty: this page selects no game.
    const int touched = GetTouchEventIndex(mapItem->MapLevelType());
    // This is at least 0, because an index of 0 was handled as FirstAction.
    const int cleared = touched - 1;
    const Handle<StageButtonView> button = buttons[cleared];
    const Ref<StageItem> stage = mapItem->GetStageItemAtIndex(cleared);
    // The finished stage opens with no stars first, so that the stars it earned can then grow in.
    button->SetStageButton(OpenType::Open, 0);
    List<Handle<Engine::RectTransform>> fills;
    if (const Handle<StageStarView> star = button->GetStageStarView()) {
        for (int i = 0; i < star->StarFills().Count() && stage && i < stage->AchievementCount(); ++i) fills.Add(star->StarFills()[i]);
    }
    const List<Handle<Engine::Image>> way = button->WayList();
    // Everything the callbacks need is captured by value, as they run after this method has
    // returned. The stars are waited for in full, but the path is not: with 5 images the callback
    // comes after about 0.75 s, while the last image, started at 0.6 s, fades until about 0.8 s.
    // The next stage thus opens as the path is finishing.
    ScaleRects(fills, true, 0.2f, 0.15f, true, [way, buttons, touched] {
        FadeImages(way, true, 0.2f, 0.15f, false, [buttons, touched] {
            // There may be no button at this index. MoveHighlight then leaves the highlight as it
            // is, and input is still turned back on.
            if (const Handle<StageButtonView> next = buttons.GetOrDefault(touched)) next->SetStageButton(OpenType::Open, 0);
            MoveHighlight(touched);
            AppImpl::SetEnableInput(true);
        });
    });
}

// Called from the end of an animation as well, when Clear may already have dropped the panel and
// the view, so both are tested again.
void StageHelperExt::MoveHighlight(int stageIndex) {
    Static& state = State();
    if (!state.selectStageView || !state.currentBundleView) return;
    const Handle<StageButtonView> button = state.currentBundleView->StageButtonList().GetOrDefault(stageIndex);
    const Handle<Engine::Button> highlight = state.selectStageView->HighLightButton();
    if (!button || !button->TokenImage()) return;
    highlight->GetTransform()->SetPosition(button->TokenImage()->GetTransform()->Position());
    highlight->GetNode()->SetActive(true);
}

// The highlight goes away at once, while the stage is reported only after the fade.
void StageHelperExt::OnClickHighlight() {
    Static& state = State();
    if (!state.currentBundleView) return;
    AppImpl::SetEnableInput(false);
    const auto level = static_cast<DifficultType>(ChapterItem::Cache().LastSelectedDifficult());
    const int touched = GetTouchEventIndex(level);
    const int stageCount = ChapterItem::GetStageCountAtLastSelectedMap(level);
    auto contents = state.currentBundleView->ContentView()->GetSortiedContent(std::min(stageCount, touched + 1));
    FadeContents(std::move(contents), 0.2f, [level, touched] {
        AppImpl::SetEnableInput(true);
        // The handler runs before the index moves on, so GetTouchEventIndex still gives it the
        // stage it is told about.
        State().onClickStage.CallIfSet(touched);
        AddTouchEventIndex(level);
    });
    state.selectStageView->HighLightButton()->GetNode()->SetActive(false);
}

// -- Animations

TaskHandle StageHelperExt::FadeImage(Handle<Engine::Image> image, bool fadeIn, float fadeTime, Delegate<void()> done) {
    return CoroutineTaskManager::AddTask(PlayFadeImage(std::move(image), fadeIn, fadeTime, std::move(done)));
}

// The parameters are taken by value because the coroutine keeps running after its caller has
// returned; references could dangle. With no image or no time, the callback is called at once and
// no colour is changed.
Task StageHelperExt::PlayFadeImage(Handle<Engine::Image> image, bool fadeIn, float fadeTime, Delegate<void()> done) {
    if (fadeTime <= 0 || !image) {
        done.CallIfSet();
        co_return;
    }
    // The fade runs from fully clear to fully opaque or back, whatever alpha the image has now.
    // Its other colour parts are read once here, so a change made to them during the fade is
    // overwritten.
    const Color start = image->GetColor().WithAlpha(fadeIn ? 0.0f : 1.0f);
    const Color end = image->GetColor().WithAlpha(fadeIn ? 1.0f : 0.0f);
    for (float elapsed = 0;;) {
        co_await FixedStep();
        // The end is tested before the time is advanced, so the loop cannot leave before a share
        // of 1 was applied. With a fade of 0.5 s and a step of 0.125 s, four steps apply 0.25,
        // 0.5, 0.75 and 1, and the fifth wake ends the loop.
        if (elapsed >= fadeTime) break;
        elapsed += Engine::FrameTime::FixedDelta;
        // The image is tested on each step because it may have been destroyed while the coroutine
        // was waiting.
        if (image) image->SetColor(Color::Lerp(start, end, Share(elapsed, fadeTime)));
    }
    done.CallIfSet();
}

TaskHandle StageHelperExt::FadeImages(List<Handle<Engine::Image>> images, bool fadeIn, float fadeTime,
                                      float intervalTime, bool nextAllComplete, Delegate<void()> done) {
    return CoroutineTaskManager::AddTask(
        PlayFadeImages(std::move(images), fadeIn, fadeTime, intervalTime, nextAllComplete, std::move(done)));
}

Task StageHelperExt::PlayFadeImages(List<Handle<Engine::Image>> images, bool fadeIn, float fadeTime,
                                    float intervalTime, bool nextAllComplete, Delegate<void()> done) {
    // Each image fades in a task of its own, so fades overlap when the interval is shorter than
    // the fade. The interval is also waited after the last image.
    for (const Handle<Engine::Image>& image : images) {
        FadeImage(image, fadeIn, fadeTime, {});
        co_await Seconds(intervalTime);
    }
    const auto count = static_cast<float>(images.Count());
    // The intervals already waited are taken off count times fadeTime. An empty list waits for 0
    // s.
    if (nextAllComplete) co_await Seconds(count * fadeTime - count * intervalTime);
    done.CallIfSet();
}

TaskHandle StageHelperExt::ScaleRect(Handle<Engine::RectTransform> rect, bool scaleUp, float scaleTime,
                                     Delegate<void()> done) {
    return CoroutineTaskManager::AddTask(PlayScaleRect(std::move(rect), scaleUp, scaleTime, std::move(done)));
}

// Works like PlayFadeImage, with the same early callback and the same final step, but sets one
// scale on all three axes.
Task StageHelperExt::PlayScaleRect(Handle<Engine::RectTransform> rect, bool scaleUp, float scaleTime,
                                   Delegate<void()> done) {
    if (scaleTime <= 0 || !rect) {
        done.CallIfSet();
        co_return;
    }
    const float start = scaleUp ? 0.0f : 1.0f, end = scaleUp ? 1.0f : 0.0f;
    for (float elapsed = 0;;) {
        co_await FixedStep();
        if (elapsed >= scaleTime) break;
        elapsed += Engine::FrameTime::FixedDelta;
        const float scale = start + (end - start) * Share(elapsed, scaleTime);
        if (rect) rect->SetLocalScale({scale, scale, scale});
    }
    done.CallIfSet();
}

TaskHandle StageHelperExt::ScaleRects(List<Handle<Engine::RectTransform>> rects, bool scaleUp, float scaleTime,
                                      float intervalTime, bool nextAllComplete, Delegate<void()> done) {
    return CoroutineTaskManager::AddTask(
        PlayScaleRects(std::move(rects), scaleUp, scaleTime, intervalTime, nextAllComplete, std::move(done)));
}

// Starts the rects one after another as PlayFadeImages does. For 3 stars at 0.2 s with an interval
// of 0.15 s, the last starts at about 0.3 s and is full size at about 0.5 s. The waits add up to
// 0.45 + 0.15 = 0.6 s, so the callback comes after all have grown.
Task StageHelperExt::PlayScaleRects(List<Handle<Engine::RectTransform>> rects, bool scaleUp, float scaleTime,
                                    float intervalTime, bool nextAllComplete, Delegate<void()> done) {
    for (const Handle<Engine::RectTransform>& rect : rects) {
        ScaleRect(rect, scaleUp, scaleTime, {});
        co_await Seconds(intervalTime);
    }
    const auto count = static_cast<float>(rects.Count());
    if (nextAllComplete) co_await Seconds(count * scaleTime - count * intervalTime);
    done.CallIfSet();
}

TaskHandle StageHelperExt::FadeContents(std::pair<List<ContentPair>, List<ContentPair>> contents, float fadeTime,
                                        Delegate<void()> done) {
    return CoroutineTaskManager::AddTask(PlayFadeContents(std::move(contents), fadeTime, std::move(done)));
}

Task StageHelperExt::PlayFadeContents(std::pair<List<ContentPair>, List<ContentPair>> contents, float fadeTime,
                                      Delegate<void()> done) {
    const auto& [toHide, toShow] = contents;
    // These fades use plain white instead of the image's own colour, so a tint on a decoration is
    // replaced.
    const Color shown = Color::White(), hidden = Color::White().WithAlpha(0);
    // The images are made clear before their objects are switched on, otherwise they could appear
    // at full strength before the first step.
    for (const ContentPair& pair : toShow) {
        if (pair.Image) pair.Image->SetColor(hidden);
        if (pair.Object) pair.Object->SetActive(true);
    }
    for (float elapsed = 0;;) {
        co_await FixedStep();
        if (elapsed >= fadeTime) break;
        elapsed += Engine::FrameTime::FixedDelta;
        const float share = Share(elapsed, fadeTime);
        for (const ContentPair& pair : toHide) {
            if (pair.Image) pair.Image->SetColor(Color::Lerp(shown, hidden, share));
        }
        for (const ContentPair& pair : toShow) {
            if (pair.Image) pair.Image->SetColor(Color::Lerp(hidden, shown, share));
        }
    }
    // The old decorations are switched off only after they have faded out, and before the
    // callback, which therefore finds just the new ones active of the two lists.
    for (const ContentPair& pair : toHide) {
        if (pair.Object) pair.Object->SetActive(false);
    }
    done.CallIfSet();
}

}
