/*
 * Runs the chapter map editor: it opens the application, starts the content, and lets a tester
 * pick a map, check its hierarchy and step through its clear states. A map root, from the scene or
 * a picked package, goes to SetBundleView, whose passes collect its stages, missions and contents
 * in currentBundleView and log what does not fit. SetClearStatus then paints that view for a
 * number of cleared stages. Log lines come in through a hook and wait in a locked queue until
 * OnFrame reloads the list. Redraw derives the panels' visibility from the mode flags, so whoever
 * changes one calls it afterwards.
 */
#include "tools/qa/stage_editor_view.h"

#include <limits>

#include "content/cdn/cdn_loader.h"
#include "content/cdn/cdn_object.h"
#include "content/images/image_resource.h"
#include "content/pipeline/asset.h"
#include "content/records/managed_asset_bundle.h"
#include "core/app/app.h"
#include "engine/assets/template.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/stage/model/chapter.h"
#include "features/stage/model/chapter_bundle.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/net_stat.h"
#include "net/net_time.h"
#include "runtime/format.h"
#include "runtime/text/parse_number.h"
#include "runtime/text/strings.h"
#include "tools/qa/map_asset_records.h"

namespace Program::Test {

using Engine::Node;
using Model::Service::App;
using Model::Service::Asset;
using Model::Service::Content::Chapter;
using Model::Service::Content::ChapterBundle;
using Model::Service::Content::ImageResource;
using Model::Service::Content::CdnHelper::CdnLoader;
using Extension::Lumo3D::CoroutineTaskManager;
using Fault = ChapterHierarchyChecker::Fault;

REGISTER_COMPONENT(StageEditorView, tokenButton, logButton, selectButton, logPanel, clearButton, limitField,
                   focusToggle, logList, logRow, selectPanel, selectContent, selectItem, progressRow, progressItem);

namespace {

/// The share of the screen's height that the progress buttons take at its bottom.
constexpr float ProgressHeight = 0.065f;
/// A log row is at least this high; its template gives the text 0.88 of the width.
constexpr float LeastRowHeight = 30;

void SetLabel(const Handle<Engine::Button>& button, const std::string& text) {
    if (const auto label = button->GetNode()->GetComponentInChildren<Engine::Text>(true)) label->SetText(text);
}

// Info lines get a placeholder colour that GetCellView replaces, warnings are yellow and every
// other level is red. An empty message becomes "Null", so that its row is not blank.
std::string Colored(const Log::Entry& entry) {
    const char* mark = entry.level == Log::Level::Info      ? "<color=default>"
                       : entry.level == Log::Level::Warning ? "<color=yellow>"
                                                            : "<color=red>";
    return Format("{0}{1}</color>", mark, entry.message.empty() ? std::string("Null") : entry.message);
}

}

// -- Log

void StageEditorView::OnLog(const Log::Entry& entry) {
    std::scoped_lock lock(logMutex);
    // A limit of 0 means no limit. Otherwise room is made before the new line goes in: with a
    // limit of 3 and 3 lines waiting, one is dropped and the new one makes 3 again. After the
    // limit was lowered, the loop drops as many as needed, but not before the next line comes.
    if (logLimit != 0) {
        while (!logger.empty() && static_cast<int>(logger.size()) >= logLimit) logger.pop_front();
    }
    logger.push_back(Colored(entry));
    // The list is not touched here; OnFrame sees the flag and reloads it.
    logged = true;
}

// Gives a copy, so that callers can read the lines after the lock is released.
List<std::string> StageEditorView::Logger() const {
    std::scoped_lock lock(logMutex);
    List<std::string> lines;
    for (const std::string& line : logger) lines.Add(line);
    return lines;
}

void StageEditorView::SetLogLimit(int value) {
    std::scoped_lock lock(logMutex);
    // A negative limit becomes 0, which OnLog takes as no limit.
    logLimit = std::max(value, 0);
}

void StageEditorView::ClearLog() {
    {
        std::scoped_lock lock(logMutex);
        logger.clear();
    }
    // Outside the lock's block, because a reload may ask GetNumberOfCells, which takes the same
    // lock.
    if (logList) logList->ReloadData();
}

int StageEditorView::GetNumberOfCells(Engine::RecyclingList&) {
    std::scoped_lock lock(logMutex);
    return static_cast<int>(logger.size());
}

float StageEditorView::GetCellViewSize(Engine::RecyclingList&, int dataIndex) {
    // Lines may have been dropped since the list asked for the count, so an index past the end
    // gives an empty line here.
    const std::string line = Logger().GetOrDefault(dataIndex);
    const Handle<Engine::Text> text = logRow->GetNode()->GetComponentInChildren<Engine::Text>(true);
    // The row's template measures the line at the row's width.
    text->SetText(line + "\n");
    // A text 20 high gives 22 and is raised to 30; one 50 high gives 52.
    return std::max(LeastRowHeight, text->PreferredHeight() + 2);
}

// A cell may have shown another line before, so its name and text are both set on each call.
Handle<Engine::ListCell> StageEditorView::GetCellView(Engine::RecyclingList& list, int dataIndex, int) {
    const Handle<Engine::ListCell> cell = list.GetCellView(logRow);
    cell->GetNode()->SetName(Format("line{0}", dataIndex));
    // The panel's own ink stands for the default colour.
    const std::string line = Replace(Logger().GetOrDefault(dataIndex), "<color=default>", "<color=#FFF8F0>");
    // Ends in the same line break as the text measured in GetCellViewSize, so that the height
    // found there fits.
    cell->GetNode()->GetComponentInChildren<Engine::Text>(true)->SetText(line + "\n");
    return cell;
}

// -- Lifetime

void StageEditorView::OnCreate() {
    Base::OnCreate();
    // These stand in when the node has no width yet. The progress buttons are laid out from width
    // and height.
    width = 1080;
    height = 1920;
    if (const Handle<Engine::RectTransform> rect = GetTransform(); rect && rect->Width() > 0) {
        width = rect->Width();
        height = rect->Height();
    }
    // The scene has no start-up object: the editor opens the application and steps it.
    App::UseImpl = false;
    App::Open();
    if (!Core::NetTime::IsOpened()) Core::NetTime::Open();
    logHook = {this, &StageEditorView::OnLog};
    // The hook is kept in a field because OnDestroy needs it to remove it again. Lines logged
    // before this point do not reach the panel.
    Log::AddHook(logHook);
    // The token starts without a parent; SetClearStatus hangs it on a stage's symbol when there is
    // one to mark.
    if (tokenButton) tokenButton->GetNode()->SetParent({}, false);

    logButton->OnClick().Add({this, &StageEditorView::ToggleLog});
    selectButton->OnClick().Add({this, &StageEditorView::ToggleSelect});
    clearButton->OnClick().Add({this, &StageEditorView::ClearLog});
    limitField->SetTextWithoutNotify(std::to_string(logLimit));
    limitField->OnValueChanged().Add({this, &StageEditorView::OnLimitEdited});
    // When editing ends the field shows the limit in force, so both "-5" and "abc" turn into "0".
    // Writing it without notice keeps OnLimitEdited from running again.
    limitField->OnEndEdit().Add({this, [this](const std::string&) {
        limitField->SetTextWithoutNotify(std::to_string(logLimit));
    }});
    focusToggle->SetOnWithoutNotify(logFocus);
    focusToggle->OnValueChanged().Add({this, [this](bool on) { logFocus = on; }});
    logList->SetSource(this);

    // A map already placed under the editor is taken as the first one to show.
    if (GetNode()->ChildCount() > 0) SetBundleView(GetNode()->Child(0));
    // SetBundleView redraws by itself, but a scene without a map still needs its labels and panels
    // set.
    Redraw();
}

// The task is kept so that OnDestroy can stop it if the view goes first.
void StageEditorView::OnFirstFrame() { startUp = CoroutineTaskManager::AddTask(StartUp()); }

// The content starts only after the network status is complete, and the map cache opens only after
// the content is done. assetDone is set last, as it is what lets Redraw show the select button.
Task StageEditorView::StartUp() {
    Core::NetStat::Start();
    while (Core::NetStat::GetState() != Core::NetStat::State::Complete) co_await NextFrame();
    Asset::Start(true);
    while (!Asset::IsDone()) co_await NextFrame();
    // The map packages' cache is the map tools' alone: it opens with them and closes with the content.
    if (!ChapterBundle::IsOpened()) ChapterBundle::Open();
    assetDone = true;
    Redraw();
}

void StageEditorView::OnFrame() {
    if (App::IsOpened()) App::Update();
    bool arrived = false;
    {
        std::scoped_lock lock(logMutex);
        // Read and cleared under one lock: several lines in a frame cause a single reload, and a
        // line that comes later sets the flag for the next frame.
        arrived = std::exchange(logged, false);
    }
    // The flag is spent even while the log is hidden. Nothing is lost by that, since ToggleLog
    // reloads the list when it opens.
    if (!arrived || !logMode) return;
    // The position is given as a share of the scroll size: 1 follows the newest line, and
    // otherwise the present place is kept, so 300 of 1200 gives 0.25. The test for a size above 0
    // avoids dividing by zero when there is nothing to scroll.
    logList->ReloadData(logFocus ? 1.0f : logList->ScrollSize() > 0 ? logList->ScrollPosition() / logList->ScrollSize() : 0);
}

void StageEditorView::OnDestroy() {
    // Stopped first, so that start-up cannot go on to open content while it is being closed below.
    CoroutineTaskManager::RemoveTask(startUp);
    // Removed before the content and the application close, so that their messages no longer reach
    // this view.
    Log::RemoveHook(logHook);
    logHook = {};
    // The list calls back into this object for its rows, so it must let go while the object still
    // exists.
    if (logList) logList->SetSource(nullptr);
    // A token on a stage belongs to the map's nodes, but one without a parent would be left behind
    // and is destroyed here.
    if (tokenButton && !tokenButton->GetNode()->Parent()) tokenButton->GetNode()->Destroy();
    currentBundleView = nullptr;
    // The content closes before the application, the reverse of the order in which they were
    // opened.
    if (Asset::IsOpened()) Asset::Stop();
    if (App::IsOpened()) App::Close();
    Base::OnDestroy();
}

// -- The template

void StageEditorView::SetBundleView(const Handle<Node>& chapterRoot) {
    // With nothing to show, isChapter is cleared, which makes Redraw hide the progress buttons.
    if (GetNode()->ChildCount() == 0 || !chapterRoot) {
        isChapter = false;
        Log::Error("챕터 프리팹이 존재하지 않습니다.");
        Redraw();
        return;
    }
    isChapter = true;
    if (chapterRoot->ChildCount() < 4) {
        // The passes read the four parts by place: a root without them shows nothing.
        isChapter = false;
        Log::Error(Fault::RootCount);
        Redraw();
        return;
    }
    // The first part is only checked by name. The passes below read the other three by place: 1
    // for STAGE, 2 for MISSION and 3 for CONTENT.
    if (chapterRoot->Child(0)->Name() != "BG") Log::Warning(Fault::NoBG);
    // The former map is destroyed once another root replaces it; passing the same root again keeps
    // it.
    if (currentBundleView && currentBundleView->RootTrans() && currentBundleView->RootTrans()->GetNode() != chapterRoot) {
        currentBundleView->RootTrans()->GetNode()->Destroy();
    }
    if (const Handle<ManagedAssetBundle> records = chapterRoot->GetComponent<ManagedAssetBundle>()) {
        // The result is not used: the hierarchy is checked and shown whether or not all records
        // could be applied.
        Presents::Helper::MapAssetRecords::Apply(
            *records, [](Handle<Engine::Image> image, const std::string& filename) {
                // Without opened image data, or for an unknown file name, the picture stays as the
                // template has it.
                const Ref<ImageResource> resource = ImageResource::IsOpened() ? ImageResource::GetDataAtFilename(filename) : nullptr;
                if (!resource || !resource->CdnSprite()) return;
                const int64_t code = resource->Code();
                CdnLoader::Load(CdnLoader::SupportType::ImageData, code, resource->CdnSprite()->WWWPath(),
                                [image, code](bool loaded) {
                                    // The load may finish after the map was replaced, so the image
                                    // is tested again here. A failed load clears the sprite.
                                    if (!image) return;
                                    image->SetSprite(loaded ? CdnLoader::GetResource<Ref<Engine::Sprite>>(
                                                                  CdnLoader::SupportType::ImageData, code)
                                                            : nullptr);
                                });
            });
    }
    // The passes write into currentBundleView, so the new view must be in place before they run.
    currentBundleView = MakeRef<BundleView>(chapterRoot->GetTransform());
    StagePass(chapterRoot);
    MissionPass(chapterRoot);
    ContentPass(chapterRoot);
    // A difference is only reported, because SetClearStatus goes through each list by its own
    // count.
    if (currentBundleView->StageList().Count() != currentBundleView->MissionList().Count()) {
        Log::Warning("STAGE와 MISSION의 자식 수가 서로 다릅니다!");
    }
    // One more than the stages: with 5 stages, the buttons 0 to 5 stand for none to all of them
    // cleared. Both calls below read this count, so it is set first.
    buttonCount = currentBundleView->StageList().Count() + 1;
    BuildProgressButtons();
    SetClearStatus(0);
    Redraw();
}

void StageEditorView::StagePass(const Handle<Node>& root) {
    const Handle<Node> stages = root->Child(1);
    // Leaves the stage list empty, and the map then gets the single button 0.
    if (stages->Name() != "STAGE") return Log::Warning(Fault::NoStage);
    const List<Handle<Node>> children = stages->Children();
    for (int i = 0; i < children.Count(); ++i) {
        const Handle<Node>& stage = children[i];
        List<BundleView::Stage>& records = currentBundleView->StageList();
        // Added before the checks, so that even a faulty stage has a record and a record's index
        // stays equal to the stage's place in the scene.
        records.Add({});
        BundleView::Stage& record = records[records.Count() - 1];
        const Handle<Node> symbol = stage->Find("MISSION");
        if (stage->ChildCount() == 0 || !symbol) {
            Log::Warning(Fault::StageWithoutMission(i + 1, stage->Name()));
            continue;
        }
        record.Symbol = symbol->GetComponent<Engine::Image>();
        const List<Handle<Node>> pieces = stage->Children();
        for (int j = 0; j < pieces.Count(); ++j) {
            const Handle<Node>& piece = pieces[j];
            // Taken above as the symbol. It still counts in the messages' positions, which start
            // at 1, so a wrong piece right after a leading MISSION is reported as number 2.
            if (piece->Name() == "MISSION") continue;
            if (piece->Name() != "WAY") {
                Log::Warning(Fault::NotWay(i + 1, stage->Name(), j + 1, piece->Name()));
            } else if (const Handle<Node> fill = piece->Find("FILL")) {
                record.FillList.Add(fill);
            } else {
                Log::Warning(Fault::WayWithoutFill(i + 1, stage->Name(), j + 1, piece->Name()));
            }
        }
    }
}

void StageEditorView::MissionPass(const Handle<Node>& root) {
    const Handle<Node> missions = root->Child(2);
    if (missions->Name() != "MISSION") return Log::Warning(Fault::NoMission);
    const List<Handle<Node>> children = missions->Children();
    for (int i = 0; i < children.Count(); ++i) {
        const Handle<Node>& mission = children[i];
        List<BundleView::Mission>& records = currentBundleView->MissionList();
        // As with stages, a faulty mission keeps its record, so that indexes and the count
        // compared in SetBundleView stay true.
        records.Add({});
        BundleView::Mission& record = records[records.Count() - 1];
        if (mission->ChildCount() == 0 || !mission->Find("NUMBER")) {
            Log::Warning(Fault::MissionWithoutNumber(i + 1, mission->Name()));
            continue;
        }
        record.Number = mission->Child(0)->GetComponent<Engine::Text>();
        const Handle<Node> star = mission->Find("STAR");
        if (!star) {
            Log::Warning(Fault::MissionWithoutStar(i + 1, mission->Name()));
            continue;
        }
        if (star->ChildCount() == 0) {
            Log::Warning(Fault::StarWithoutChildren(i + 1, mission->Name()));
            continue;
        }
        const List<Handle<Node>> points = star->Children();
        for (int j = 0; j < points.Count(); ++j) {
            if (const Handle<Node> fill = points[j]->Find("FILL")) {
                // Only the fills are collected; SetClearStatus switches them on together when the
                // mission's index is below the cleared number.
                record.FillList.Add(fill);
            } else {
                Log::Warning(Fault::StarWithoutFill(i + 1, mission->Name(), j + 1, points[j]->Name()));
            }
        }
        // Another number of points than three is reported, but the fills found are kept and used.
        if (points.Count() != 3) Log::Warning(Fault::StarCount(i + 1, mission->Name()));
    }
}

void StageEditorView::ContentPass(const Handle<Node>& root) {
    const Handle<Node> contents = root->Child(3);
    if (contents->Name() != "CONTENT") return Log::Warning(Fault::NoContent);
    const List<Handle<Node>> children = contents->Children();
    for (int i = 0; i < children.Count(); ++i) {
        const Handle<Node>& content = children[i];
        // Unlike stages, a faulty content gets no record. Contents are matched by their numbers
        // and not by index, so a gap does no harm, and SetClearStatus leaves such an object's
        // visibility alone.
        if (content->ChildCount() == 0) {
            Log::Warning(Fault::ContentWithoutScript(i + 1, content->Name()));
        } else if (!content->Child(0)->Name().starts_with(ChapterHierarchyChecker::ScriptPrefix)) {
            Log::Warning(Fault::ContentWithoutPrefix(i + 1, content->Name()));
        } else {
            // The first child's name carries the numbers at which this content is to be shown.
            currentBundleView->ContentList().Add(
                {content, nullptr, ChapterHierarchyChecker::ReadNumberSet(content->Child(0)->Name())});
        }
    }
}

void StageEditorView::ChangeBundleView(int64_t chapterCode, int32_t difficult) {
    const Ref<Engine::Bundle> bundle = ChapterBundle::Get(chapterCode, difficult);
    // The template is named by chapter and map: chapter 12 with map 0 gives "12.0.ct". A missing
    // package and a missing template both end in the warning below, with the map on show left in
    // place.
    const Ref<Engine::Template> map = bundle ? bundle->Load<Engine::Template>(Format("{0}.{1}.ct", chapterCode, difficult)) : nullptr;
    if (!map) {
        Log::Warning(Format("STAGE_EDITOR:NO_MAP:{0}.{1}.ct", chapterCode, difficult));
        return;
    }
    // Made under the editor's own node, since SetBundleView refuses to show anything while that
    // node has no children.
    const Handle<Node> root = map->Instantiate(GetNode());
    SetBundleView(root);
}

// The first num stages and missions count as cleared. With num 2 of 5, the stages at index 0 and 1
// turn white with their fills on, the rest are gray with theirs off, and the token moves to index
// 2.
void StageEditorView::SetClearStatus(int num) {
    if (!currentBundleView) return;
    List<BundleView::Stage>& stages = currentBundleView->StageList();
    for (int i = 0; i < stages.Count(); ++i) {
        const bool cleared = i < num;
        if (stages[i].Symbol) stages[i].Symbol->SetColor(cleared ? Engine::Color::White() : Engine::Color::Gray());
        for (const Handle<Node>& fill : stages[i].FillList) fill->SetActive(cleared);
    }
    List<BundleView::Mission>& missions = currentBundleView->MissionList();
    for (int i = 0; i < missions.Count(); ++i) {
        for (const Handle<Node>& fill : missions[i].FillList) fill->SetActive(i < num);
    }
    if (tokenButton) {
        // The token marks the first stage not yet cleared. Once all are cleared, or if that stage
        // has no symbol, it is taken out of the map.
        if (num >= 0 && num < stages.Count() && stages[num].Symbol) {
            tokenButton->GetNode()->SetParent(stages[num].Symbol->GetNode(), false);
            // Place and scale are relative to the parent, so they are set after it to put the
            // token right on the symbol.
            tokenButton->SetLocalPosition({0, 0, 0});
            tokenButton->SetLocalScale({1, 1, 1});
        } else {
            tokenButton->GetNode()->SetParent({}, false);
        }
    }
    // Contents are numbered from 1. With 5 stages and 6 buttons, num 2 shows number 3 and num 4
    // shows number 5; num 5 would give 6, which no stage has, and stays at 5.
    const int shown = num + 1 < buttonCount ? num + 1 : stages.Count();
    for (const ContentPair& pair : currentBundleView->ContentList()) {
        if (pair.Object) pair.Object->SetActive(pair.NumberSet.contains(shown));
    }
}

// -- The controls

void StageEditorView::ToggleLog() {
    logMode = !logMode;
    // Lines that came while the log was hidden were not put in the list, so it is reloaded here
    // and opens at its end.
    if (logMode) logList->ReloadData(1.0f);
    Redraw();
}

void StageEditorView::ToggleSelect() {
    selectMode = !selectMode;
    // Runs at each opening, but FillSelection builds the items only once.
    if (selectMode) FillSelection();
    Redraw();
}

void StageEditorView::OnLimitEdited(const std::string& text) {
    // Text that is no whole number counts as 0; a number past either end of the range is held at that end.
    int64_t value = 0;
    const std::string trimmed = Trim(text);
    if (const auto number = TryParseNumber<int64_t>(trimmed)) {
        // 3000000000 parses as a 64-bit number and is held at 2147483647. Empty text does not
        // parse and leaves 0, which means no limit.
        value = std::clamp<int64_t>(*number, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    } else if (!trimmed.empty() && trimmed.find_first_not_of("+-0123456789") == std::string::npos) {
        // Digits that do not fit 64 bits fail to parse and come here: twenty nines give the upper
        // end. With a minus sign they give the lower end, which SetLogLimit turns into 0.
        value = trimmed.starts_with('-') ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
    }
    SetLogLimit(static_cast<int>(value));
}

void StageEditorView::FillSelection() {
    if (selectionFilled || !Chapter::IsOpened()) return;
    // Set only after the chapters are known to be open, so an opening that came too early is tried
    // again at the next one.
    selectionFilled = true;
    // Follows the chapters from the first one, each by its predecessor's code, until none is left.
    for (Ref<Chapter> chapter = Chapter::GetDataAtDataIndex(0); chapter; chapter = Chapter::GetNextData(chapter->Code(), true)) {
        const int64_t code = chapter->Code();
        for (int n = 0; n < chapter->MapCount(); ++n) {
            const std::string name = Format("{0}.{1}.ct", code, n);
            const Handle<Node> item = selectItem->Instantiate(selectContent);
            // MarkShownMap finds the item by this name, so the format must stay the same as in the
            // click handler below.
            item->SetName(name);
            const Handle<Engine::Button> button = item->GetComponent<Engine::Button>();
            SetLabel(button, name);
            // The code and the number are captured by value, because the loop's variables are gone
            // by the time of a click.
            button->OnClick().Add({this, [this, code, n] {
                // ChangeBundleView fetches the package from ChapterBundle, so it runs in the
                // load's callback and not right after the call.
                ChapterBundle::Load(code, {this, [this, code, n] {
                                               ChangeBundleView(code, n);
                                               MarkShownMap(Format("{0}.{1}.ct", code, n));
                                           }});
            }});
        }
    }
}

void StageEditorView::MarkShownMap(const std::string& name) {
    // The list stays over the map after a pick, so it says which map lies beneath it.
    for (const Handle<Node>& item : selectContent->Children()) {
        if (const auto label = item->GetComponentInChildren<Engine::Text>(true)) {
            // Every item is coloured again, which also takes the mark off the one shown before.
            label->SetColor(*Engine::Color::Parse(item->Name() == name ? "pink" : "ink"));
        }
    }
}

void StageEditorView::BuildProgressButtons() {
    // The number of buttons follows the map's stages, so the former row is cleared and built anew
    // for each map.
    for (const Handle<Node>& old : progressRow->Children()) old->Destroy();
    // The buttons share the whole width: 6 of them on 1080 are 180 wide each. The lower bound of 1
    // keeps the division valid for a count of 0.
    const float buttonWidth = width / static_cast<float>(std::max(buttonCount, 1));
    for (int e = 0; e < buttonCount; ++e) {
        const Handle<Node> item = progressItem->Instantiate(progressRow);
        item->SetName(Format("progress{0}", e));
        const Handle<Engine::RectTransform> rect = item->GetTransform();
        // With anchors and pivot at the lower left corner, the position below is a plain offset
        // from there: button 2 of width 180 starts at 360. On a height of 1920 each button is
        // 124.8 high.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({buttonWidth * static_cast<float>(e), 0});
        rect->SetSizeDelta({buttonWidth, ProgressHeight * height});
        const Handle<Engine::Button> button = item->GetComponent<Engine::Button>();
        SetLabel(button, std::to_string(e));
        // The button's number is passed on as the number of cleared stages, so button 0 shows the
        // map with nothing cleared.
        button->OnClick().Add({this, [this, e] { SetClearStatus(e); }});
    }
}

void StageEditorView::Redraw() {
    SetLabel(logButton, logMode ? "HIDE LOG" : "SHOW LOG");
    SetLabel(selectButton, selectMode ? "CANCEL MODE" : "SELECT MODE");
    logPanel->SetActive(logMode);
    // The log comes before everything else: while it is open, the select button, the selection and
    // the progress row are all hidden.
    selectButton->GetNode()->SetActive(!logMode && assetDone);
    // selectMode itself is kept while the log is open, so the selection comes back when the log
    // closes.
    selectPanel->SetActive(!logMode && assetDone && selectMode);
    // The progress row needs a valid map and gives way to an open selection.
    progressRow->SetActive(!logMode && !(assetDone && selectMode) && isChapter);
}

}
