#pragma once

#include "content/domain/type/stage_types.h"
#include "content/images/sprite_packer_rt.h"
#include "core/data/limit_dictionary.h"
#include "features/stage/screens/chapter/map/chapter_hierarchy_checker.h"
#include "runtime/delegate.h"
#include "runtime/task.h"

namespace Engine {
class Image;
class RectTransform;
}

namespace Program::Model::Service::Content {
class ChapterItem;
class MapItem;
}

namespace Program::View::Content::StageMap {
class StageChapterBundleView;
class StageSelectViewOld;
}

namespace Program::Presents::Helper {

/// Builds a chapter's picture map from its three templates into the map screen's panel, and plays the unlock after
/// each cleared stage: the stars grow in, the path fades in, the next stage opens and takes the highlight, and the
/// decorations cross-fade to the next stage's. For the stage map walkthrough.
class StageHelperExt {
public:
    using DifficultType = Model::Domain::Type::DifficultType;
    using ChapterItem = Model::Service::Content::ChapterItem;
    using MapItem = Model::Service::Content::MapItem;
    using StageChapterBundleView = View::Content::StageMap::StageChapterBundleView;
    using StageSelectViewOld = View::Content::StageMap::StageSelectViewOld;
    using ContentPair = ChapterHierarchyChecker::ContentPair;

    enum class PerformanceType { FirstAction = 0, Action = 1, None = 2 };

    /// A chapter's built maps, Easy first.
    class BundleViewDatas : public Object {
    public:
        List<Handle<StageChapterBundleView>>& DataList() { return dataList; }
        void Dispose();

    private:
        List<Handle<StageChapterBundleView>> dataList;
    };

    static constexpr int32_t CachedChapters = 3;

    /// Which stage's unlock the map of that difficulty plays next; -1 for another difficulty.
    static int GetTouchEventIndex(DifficultType difficult);
    /// An index at or past the stage count of the last chosen chapter's map of that difficulty is stored as 0.
    static void SetTouchEventIndex(DifficultType difficult, int index);
    static void AddTouchEventIndex(DifficultType difficult);

    static void Init(const Handle<StageSelectViewOld>& stageSelectView);
    /// Shows the chapter's map at the map's difficulty, building the chapter's maps first when they are not held.
    static void SetMap(const Ref<ChapterItem>& chapterItem, const Ref<MapItem>& mapItem);
    static void Clear();

    static PerformanceType CheckPerformance(const MapItem& mapItem);
    static void SetOnClickStage(Delegate<void(int)> value) { State().onClickStage = std::move(value); }
    static const Handle<StageChapterBundleView>& CurrentBundleView() { return State().currentBundleView; }
    static bool HoldsChapter(int64_t code) { return State().bundleViewsMap.CotainsKey(code); }

    /// Each advances on the fixed step and calls back at its end; the Play forms only make the task.
    static TaskHandle FadeImage(Handle<Engine::Image> image, bool fadeIn, float fadeTime, Delegate<void()> done);
    static Task PlayFadeImage(Handle<Engine::Image> image, bool fadeIn, float fadeTime, Delegate<void()> done);
    static TaskHandle FadeImages(List<Handle<Engine::Image>> images, bool fadeIn, float fadeTime, float intervalTime,
                                 bool nextAllComplete, Delegate<void()> done);
    static Task PlayFadeImages(List<Handle<Engine::Image>> images, bool fadeIn, float fadeTime, float intervalTime,
                               bool nextAllComplete, Delegate<void()> done);
    static TaskHandle ScaleRect(Handle<Engine::RectTransform> rect, bool scaleUp, float scaleTime, Delegate<void()> done);
    static Task PlayScaleRect(Handle<Engine::RectTransform> rect, bool scaleUp, float scaleTime, Delegate<void()> done);
    static TaskHandle ScaleRects(List<Handle<Engine::RectTransform>> rects, bool scaleUp, float scaleTime,
                                 float intervalTime, bool nextAllComplete, Delegate<void()> done);
    static Task PlayScaleRects(List<Handle<Engine::RectTransform>> rects, bool scaleUp, float scaleTime,
                               float intervalTime, bool nextAllComplete, Delegate<void()> done);
    /// Hides the first list and shows the second, crossing over `fadeTime`.
    static TaskHandle FadeContents(std::pair<List<ContentPair>, List<ContentPair>> contents, float fadeTime,
                                   Delegate<void()> done);
    static Task PlayFadeContents(std::pair<List<ContentPair>, List<ContentPair>> contents, float fadeTime,
                                 Delegate<void()> done);

private:
    struct Static {
        Handle<StageSelectViewOld> selectStageView;
        Handle<StageChapterBundleView> currentBundleView;
        Core::LimitDictionary<int64_t, BundleViewDatas> bundleViewsMap{CachedChapters};
        Ref<Model::Service::Content::SpritePackerRT::Atlas> currentAtlas;
        Delegate<void(int)> onClickStage;
        Delegate<void()> highlightHandler;
    };
    static Static& State();

    static void InitChapterBundle(const Ref<ChapterItem>& chapterItem, const Ref<MapItem>& mapItem);
    static void Show(const Handle<StageChapterBundleView>& view, PerformanceType performance,
                     const Ref<ChapterItem>& chapterItem, const Ref<MapItem>& mapItem);
    static void LayOutStars(const Handle<StageChapterBundleView>& view);
    static void SetMapStageButtons(PerformanceType performance, const Ref<ChapterItem>& chapterItem,
                                   const Ref<MapItem>& mapItem);
    static void PerformanceStage(PerformanceType performance, const Ref<ChapterItem>& chapterItem,
                                 const Ref<MapItem>& mapItem);
    static void MoveHighlight(int stageIndex);
    static void OnClickHighlight();
};

}
