#include <gtest/gtest.h>

#include "engine/assets/template.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/stage/model/chapter_bundle.h"
#include "runtime/format.h"
#include "tests/driver/local_server_hook.h"
#include "tests/driver/session.h"
#include "tools/qa/stage_editor_view.h"

namespace Program::Test {
namespace {

using Engine::Node;
using Model::Service::Content::ChapterBundle;

/// The editor's scene over the stand-in's content, with chapter 1's Easy map shown.
class StageEditorViewTest : public testing::Test {
protected:
    StageEditorViewTest() : game({.firstScene = "StageEditor"}) {
        Driver::LocalServer(game);
        game.Launch();
        editor = game.Find("map")->GetComponent<StageEditorView>();
        game.WaitWhile([this] { return editor->AssetDone() ? "" : "the content has not opened"; });
    }

    void ShowMap(int64_t chapter, int32_t difficult) {
        bool held = false;
        ChapterBundle::Load(chapter, [&held] { held = true; });
        game.WaitWhile([&held] { return held ? "" : "the map packages have not come"; });
        editor->ChangeBundleView(chapter, difficult);
        game.Step();
    }

    /// A template placed under the editor as text, as an artist might have left it.
    Handle<Node> Place(std::string_view xml) {
        return Engine::Template::Parse(xml, "broken.ct.xml")->Instantiate(editor->GetNode());
    }

    Handle<Node> Token() const { return game.Find("tokenButton"); }
    List<std::string> Shown() const {
        List<std::string> names;
        for (const auto& pair : editor->CurrentBundleView()->ContentList()) {
            if (pair.Object->IsActiveSelf()) names.Add(pair.Object->Name());
        }
        return names;
    }

    mutable Driver::Session game;
    Handle<StageEditorView> editor;
};

TEST_F(StageEditorViewTest, EachProgressClearsItsStagesMovesTheMarkerAndShowsTheNextStagesDecorations) {
    ShowMap(1, 0);
    ASSERT_TRUE(editor->CurrentBundleView());
    EXPECT_EQ(editor->ButtonCount(), 6);
    auto& stages = editor->CurrentBundleView()->StageList();
    auto& missions = editor->CurrentBundleView()->MissionList();
    ASSERT_EQ(stages.Count(), 5);
    ASSERT_EQ(missions.Count(), 5);
    EXPECT_EQ(stages[0].FillList.Count(), 3);
    EXPECT_EQ(stages[4].FillList.Count(), 0);
    EXPECT_EQ(missions[2].FillList.Count(), 3);
    const Handle<Node> row = game.Find("progressRow");
    ASSERT_EQ(row->ChildCount(), 6);
    EXPECT_EQ(row->Child(5)->Name(), "progress5");

    const auto expectCleared = [&](int num) {
        for (int i = 0; i < stages.Count(); ++i) {
            const bool cleared = i < num;
            EXPECT_EQ(stages[i].Symbol->GetColor(), cleared ? Engine::Color::White() : Engine::Color::Gray()) << num;
            for (const Handle<Node>& fill : stages[i].FillList) EXPECT_EQ(fill->IsActiveSelf(), cleared) << num;
            for (const Handle<Node>& fill : missions[i].FillList) EXPECT_EQ(fill->IsActiveSelf(), cleared) << num;
        }
    };
    editor->SetClearStatus(0);
    expectCleared(0);
    const Handle<Node> token = Token();
    EXPECT_EQ(token->Parent(), stages[0].Symbol->GetNode());
    EXPECT_EQ(Shown(), (List<std::string>{"tree", "cloudLow"}));

    editor->SetClearStatus(1);
    expectCleared(1);
    EXPECT_EQ(token->Parent(), stages[1].Symbol->GetNode());
    EXPECT_EQ(token->GetTransform()->LocalPosition(), Engine::Vector3(0, 0, 0));
    EXPECT_EQ(Shown(), (List<std::string>{"tree", "cloudLow", "tent"}));

    editor->SetClearStatus(4);
    const List<std::string> atFour = Shown();
    EXPECT_EQ(atFour, (List<std::string>{"tree", "cloudHigh", "tent", "balloon", "halo"}));
    // The last button clears every stage; the marker has no stage left, and the decorations stay those of the last.
    editor->SetClearStatus(5);
    expectCleared(5);
    EXPECT_FALSE(token->Parent());
    EXPECT_EQ(Shown(), atFour);
}

TEST_F(StageEditorViewTest, EveryShippedMapPassesTheCheckWithADecorationForEachStage) {
    for (const int64_t chapter : {1, 2}) {
        for (int32_t difficult = 0; difficult < 3; ++difficult) {
            ShowMap(chapter, difficult);
            std::string msg;
            const auto contents = ChapterHierarchyChecker::Check(editor->CurrentBundleView()->RootTrans()->GetNode(), msg);
            ASSERT_TRUE(contents) << chapter << "." << difficult << ": " << msg;
            for (int stage = 0; stage <= 5; ++stage) {
                EXPECT_TRUE(std::ranges::any_of(*contents, [stage](const auto& pair) { return pair.NumberSet.contains(stage); }))
                    << chapter << "." << difficult << " shows nothing at stage " << stage;
            }
        }
    }
    EXPECT_TRUE(game.Logged().Unexpected().IsEmpty());
}

TEST_F(StageEditorViewTest, AFaultyTemplateIsReportedFaultByFaultAndStillShown) {
    const Handle<Node> root = Place(R"(<Node name="broken">
      <Node name="SKY"/>
      <Node name="STAGE">
        <Node name="s1"><Image name="MISSION"/><Node name="WAY"><Node name="FILL"/></Node><Node name="ROAD"/></Node>
        <Node name="s2"><Image name="MISSION"/></Node>
      </Node>
      <Node name="MISSION">
        <Node name="m1"><Text name="NUMBER"/><Node name="STAR"><Node name="a"><Node name="FILL"/></Node></Node></Node>
      </Node>
      <Node name="CONTENT"><Node name="tree"><Node name="X:1"/></Node><Node name="cloud"><Node name="A:0,2"/></Node></Node>
    </Node>)");
    editor->SetBundleView(root);
    for (const char* fault : {"ROOT의 1번째 자식이 BG가 아닙니다.",
                              "STAGE의 1번째 자식\\(\"s1\"\\)의 3번째 자식\\(\"ROAD\"\\)은 WAY가 아닙니다.",
                              "MISSION의 1번째 자식\\(\"m1\"\\)의 STAR의 자식이 3개가 아닙니다.",
                              "CONTENT의 1번째 자식\\(\"tree\"\\)에는 A:가 이름에 포함되지 않습니다.",
                              "STAGE와 MISSION의 자식 수가 서로 다릅니다!"}) {
        EXPECT_TRUE(game.Logged().Claim(Regex(fault))) << fault;
    }
    EXPECT_TRUE(game.Logged().Unexpected().IsEmpty());
    EXPECT_EQ(editor->ButtonCount(), 3);
    EXPECT_EQ(editor->CurrentBundleView()->ContentList().Count(), 1);
    EXPECT_TRUE(editor->Logger().Contains("<color=yellow>ROOT의 1번째 자식이 BG가 아닙니다.</color>"));

    // A root without its four parts is refused whole.
    root->DestroyNow();
    editor->SetBundleView(Place(R"(<Node name="thin"><Node name="BG"/><Node name="STAGE"/><Node name="MISSION"/></Node>)"));
    EXPECT_TRUE(game.Logged().Claim(Regex("^ROOT의 자식 수가 4가 아닙니다\\.$")));
    EXPECT_FALSE(editor->IsChapter());
}

/// The list of maps stays over the map after a pick, until its mode is cancelled, so its entry of the map beneath
/// stands out from the others; a second pick moves the mark.
TEST_F(StageEditorViewTest, TheListMarksTheMapThatLiesBeneathIt) {
    game.Tap("selectButton");
    game.WaitWhile([this] { return game.Find("content/2.2.ct") ? "" : "the list has not filled"; });
    const auto marked = [this] {
        std::vector<std::string> names;
        for (const Handle<Node>& item : game.Find("content")->Children()) {
            if (item->GetComponentInChildren<Engine::Text>(true)->GetColor() == *Engine::Color::Parse("pink")) {
                names.push_back(item->Name());
            }
        }
        return names;
    };
    for (const std::string map : {"1.0.ct", "2.2.ct"}) {
        game.Tap("content/" + map);
        game.WaitWhile([&] { return game.Find("map/" + map) ? "" : map + " is not shown"; });
        EXPECT_EQ(marked(), std::vector<std::string>{map});
        EXPECT_TRUE(game.Find("content/" + map)) << map;
        EXPECT_EQ(game.TextOf("selectButton/label"), "CANCEL MODE");
    }
}

TEST_F(StageEditorViewTest, TheLogKeepsItsNewestLinesUpToTheLimitAndZeroOrLessKeepsThemAll) {
    editor->ClearLog();
    editor->SetLogLimit(3);
    for (int i = 1; i <= 5; ++i) Log::Info(Format("line {0}", i));
    EXPECT_EQ(editor->Logger(), (List<std::string>{"<color=default>line 3</color>", "<color=default>line 4</color>",
                                                   "<color=default>line 5</color>"}));
    Log::Warning("careful");
    Log::Error("");
    EXPECT_EQ(editor->Logger().GetOrDefault(1), "<color=yellow>careful</color>");
    EXPECT_EQ(editor->Logger().GetOrDefault(2), "<color=red>Null</color>");
    EXPECT_TRUE(game.Logged().Claim(Regex("^careful$")));
    EXPECT_TRUE(game.Logged().Claim(Regex("^$")));

    for (const int limit : {0, -7}) {
        editor->ClearLog();
        editor->SetLogLimit(limit);
        EXPECT_EQ(editor->LogLimit(), 0);
        for (int i = 0; i < 150; ++i) Log::Info("again");
        EXPECT_EQ(editor->Logger().Count(), 150) << limit;
    }
    editor->ClearLog();
    editor->SetLogLimit(StageEditorView::DefaultLogLimit);
    for (int i = 0; i < 130; ++i) Log::Info(Format("{0}", i));
    EXPECT_EQ(editor->Logger().Count(), 100);
    EXPECT_EQ(editor->Logger().GetOrDefault(0), "<color=default>30</color>");
}

}
}
