#pragma once

#include <list>
#include <mutex>

#include "engine/ui/controls/recycling_list.h"
#include "features/stage/screens/chapter/map/chapter_hierarchy_checker.h"
#include "runtime/log.h"
#include "runtime/task.h"
#include "widgets/managed_ui_component.h"

namespace Engine {
class Button;
class Image;
class InputField;
class RectTransform;
class Text;
class Toggle;
}

namespace Program::Test {

/// The map editor of the test scene StageEditor: it shows a chapter map's template, reports every fault of its
/// structure as a warning and goes on, keeps the engine's log on screen, lets the tester pick any chapter and
/// difficulty, and previews the map with any number of stages cleared. The template is this node's only child; the
/// controls lie beside it.
class StageEditorView : public Extension::Lumo3D::UI::ManagedUIComponent, public Engine::ListSource {
    COMPONENT(StageEditorView, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    using ContentPair = ChapterHierarchyChecker::ContentPair;

    /// What the editor found in the template it shows.
    class BundleView : public Object {
    public:
        struct Stage {
            Handle<Engine::Image> Symbol;
            List<Handle<Engine::Node>> FillList;
        };
        struct Mission {
            Handle<Engine::Text> Number;
            List<Handle<Engine::Node>> FillList;
        };

        explicit BundleView(Handle<Engine::RectTransform> root) : rootTrans(std::move(root)) {}

        const Handle<Engine::RectTransform>& RootTrans() const { return rootTrans; }
        List<Stage>& StageList() { return stageList; }
        List<Mission>& MissionList() { return missionList; }
        List<ContentPair>& ContentList() { return contentList; }

    private:
        Handle<Engine::RectTransform> rootTrans;
        List<Stage> stageList;
        List<Mission> missionList;
        List<ContentPair> contentList;
    };

    static constexpr int DefaultLogLimit = 100;

    /// Shows a template that is a child of this node, applying its records and reporting its faults.
    void SetBundleView(const Handle<Engine::Node>& chapterRoot);
    /// Places the chapter's template of that difficulty from the map packages, which must be held.
    void ChangeBundleView(int64_t chapterCode, int32_t difficult);
    /// Previews the map with `num` stages cleared: their symbols white and their paths and stars filled, the marker on
    /// the next stage, and the decorations of the stage after.
    void SetClearStatus(int num);

    const Ref<BundleView>& CurrentBundleView() const { return currentBundleView; }
    bool IsChapter() const { return isChapter; }
    bool AssetDone() const { return assetDone; }
    int ButtonCount() const { return buttonCount; }
    /// Oldest first, each line wrapped in its colour mark.
    List<std::string> Logger() const;
    int LogLimit() const { return logLimit; }
    /// 0 keeps every line; a negative limit counts as 0.
    void SetLogLimit(int value);
    void ClearLog();

    int GetNumberOfCells(Engine::RecyclingList& list) override;
    float GetCellViewSize(Engine::RecyclingList& list, int dataIndex) override;
    Handle<Engine::ListCell> GetCellView(Engine::RecyclingList& list, int dataIndex, int cellIndex) override;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    Task StartUp();
    void OnLog(const Log::Entry& entry);

    void StagePass(const Handle<Engine::Node>& root);
    void MissionPass(const Handle<Engine::Node>& root);
    void ContentPass(const Handle<Engine::Node>& root);

    /// Shows the controls for the state: what an immediate-mode pass would draw.
    void Redraw();
    void ToggleLog();
    void ToggleSelect();
    void FillSelection();
    /// The entry of the map that is shown stands out from the others.
    void MarkShownMap(const std::string& name);
    void BuildProgressButtons();
    void OnLimitEdited(const std::string& text);

    Ref<BundleView> currentBundleView;
    bool isChapter = true;
    bool assetDone = false;
    float width = 0, height = 0;
    int buttonCount = 0;
    bool selectMode = false;
    bool logMode = false;
    int logLimit = DefaultLogLimit;
    bool logFocus = true;
    bool logged = false;
    /// Filled from any thread by the log hook.
    std::list<std::string> logger;
    mutable std::mutex logMutex;
    Log::Hook logHook;
    bool selectionFilled = false;
    TaskHandle startUp;

    Handle<Engine::RectTransform> tokenButton;
    Handle<Engine::Button> logButton;
    Handle<Engine::Button> selectButton;
    Handle<Engine::Node> logPanel;
    Handle<Engine::Button> clearButton;
    Handle<Engine::InputField> limitField;
    Handle<Engine::Toggle> focusToggle;
    Handle<Engine::RecyclingList> logList;
    Handle<Engine::ListCell> logRow;
    Handle<Engine::Node> selectPanel;
    Handle<Engine::Node> selectContent;
    Ref<Engine::Template> selectItem;
    Handle<Engine::Node> progressRow;
    Ref<Engine::Template> progressItem;
};

}
