#include "engine/assets/template.h"
#include "engine/assets/tree_builder.h"
#include "engine/render/atlas.h"
#include "engine/render/pictures_ahead.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace SceneLoadCases {

using namespace Engine;

std::string journal;
int alive = 0;

/// Notes when it is made, added and destroyed, and names a template as a page's list names its rows.
class Shelf : public Component {
    COMPONENT(Shelf, Component);

public:
    Shelf() { ++alive; }
    ~Shelf() override { --alive; }

    Ref<Template> row;
    int rank = 0;

private:
    void OnCreate() override { journal += NodeName() + ".create "; }
    void OnDestroy() override { journal += NodeName() + ".destroy "; }
};
REGISTER_COMPONENT(Shelf, Optional(row), Optional(rank));

/// The atlas keeps what it has drawn for the life of the process, and a drawing that it holds is not drawn ahead again:
/// each test draws a star of its own.
std::string Star() {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    return R"(<svg width="24" height="24" data-test=")" + name +
           R"("><rect width="20" height="20" fill="#FF5C8A"/></svg>)";
}

class SceneLoadTest : public EngineTest {
protected:
    SceneLoadTest() {
        journal.clear();
        AddResource("art/kit/star.svg", Star());
        AddResource("kit/row.xml", R"(<Node name="row"><Image name="icon" sprite="kit/star"/></Node>)");
        AddResource("scenes/Shop.xml", R"(<Scene><Node name="shop"><Shelf name="a" row="kit/row"/>
            <Shelf name="b"/><Shelf name="c" rank="3"/></Node></Scene>)");
    }
    /// A held load then takes one step a frame.
    static void Hurry() { Scenes::SetHeldLoadSlice({.time = {}, .work = 0}); }

    static Ref<SceneOperation> LoadHeld(std::string name) {
        Ref<SceneOperation> load = Scenes::Load(std::move(name), SceneMode::Additive);
        load->SetAllowActivation(false);
        return load;
    }

    /// Frames until the held load is built.
    static int StepUntilBuilt(const Ref<SceneOperation>& load) {
        int frames = 0;
        for (; load->Progress() < 0.9f && frames < 100; ++frames) Step();
        return frames;
    }
};

}

using namespace SceneLoadCases;

TEST_F(SceneLoadTest, AHeldLoadSpreadsItsWorkOverFramesAndAddsItAllAtOnce) {
    Hurry();
    const Ref<SceneOperation> load = LoadHeld("Shop");
    // Its plan, the start of its pictures, and the three paths that its fields and its template's name.
    Step(5);
    // The field's template is planned, not loaded, and its picture is under way on a worker; nothing is built yet.
    EXPECT_FALSE(Resources::IsLoaded<Template>("kit/row"));
    EXPECT_EQ(alive, 0);
    const ResourceFile star{"star", ".svg", Star()};
    EXPECT_FALSE(PicturesAhead::Take(star.bytes, Atlas::Width(star)).IsEmpty());
    // Then its nodes and each of its three components, a frame each.
    EXPECT_EQ(StepUntilBuilt(load), 4);
    EXPECT_EQ(alive, 3);
    EXPECT_TRUE(Resources::IsLoaded<Template>("kit/row"));
    EXPECT_FALSE(Scenes::Find("Shop"));
    EXPECT_EQ(journal, "");

    load->SetAllowActivation(true);
    Step();
    ASSERT_TRUE(Scenes::Find("Shop"));
    EXPECT_EQ(journal, "a.create b.create c.create ");
    const Handle<Node> shop = Scenes::Find("Shop")->FindRoot("shop");
    const Handle<Shelf> a = shop->Find("a")->GetComponent<Shelf>();
    ASSERT_TRUE(a->row);
    EXPECT_TRUE(a->row->Root()->Find("icon"));
    EXPECT_EQ(shop->Find("c")->GetComponent<Shelf>()->rank, 3);
}

TEST_F(SceneLoadTest, ALoadShownAtOnceIsBuiltAndAddedInTheFrameThatAsksForIt) {
    Hurry();
    const Ref<SceneOperation> load = Scenes::Load("Shop", SceneMode::Additive);
    Step();
    EXPECT_TRUE(load->IsDone());
    ASSERT_TRUE(Scenes::Find("Shop"));
    EXPECT_EQ(journal, "a.create b.create c.create ");

    // Let in halfway, a held one finishes in that frame.
    const Ref<SceneOperation> held = LoadHeld("Shop");
    Step(2);
    EXPECT_LT(held->Progress(), 0.9f);
    held->SetAllowActivation(true);
    Step();
    EXPECT_TRUE(held->IsDone());
    EXPECT_EQ(Scenes::All().FindAll([](const Handle<Scene>& scene) { return scene->Name() == "Shop"; }).Count(), 2);
}

TEST_F(SceneLoadTest, ALoadCancelledWhileItIsBuiltLeavesNothing) {
    Hurry();
    for (const int framesBefore : {1, 3, 5}) {
        SCOPED_TRACE(framesBefore);
        const Ref<SceneOperation> load = LoadHeld("Shop");
        Step(framesBefore);
        load->Cancel();
        Step();
        EXPECT_TRUE(load->IsDone());
        EXPECT_FALSE(Scenes::Find("Shop"));
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(journal, "");
    }
}

TEST_F(SceneLoadTest, ABrokenTemplateThatAFieldNamesIsReportedOnceWhereTheFieldNamesIt) {
    AddResource("kit/torn.xml", "<Shelf name='torn'>\n<Nothing/></Shelf>");
    AddResource("scenes/Torn.xml", "<Scene>\n<Shelf name='a'/>\n<Shelf name='b' row='kit/torn'/></Scene>");
    Hurry();
    const Ref<SceneOperation> load = LoadHeld("Torn");
    ASSERT_TRUE(StepUntil([&] { return load->IsDone(); }));
    EXPECT_FALSE(Scenes::Find("Torn"));
    EXPECT_NE(load->Error().find("kit/torn.xml:2"), std::string::npos) << load->Error();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(TakeLog("torn.xml:2"), 1);
}

TEST_F(SceneLoadTest, PicturesDrawnAheadAreKeptUntilTheirSceneLoads) {
    AddResource("scenes/Sky.xml", R"(<Scene><Node name="sky"><Image name="star" sprite="kit/star"/></Node></Scene>)");
    const ResourceFile star{"star", ".svg", Star()};
    Scenes::DrawAhead("Sky");
    // Frames pass before the load comes, as they do while a logo plays: the drawing is still there for it.
    Step(3);
    EXPECT_FALSE(PicturesAhead::Take(star.bytes, Atlas::Width(star)).IsEmpty());

    // The load takes the drawing, and lets go of it: none is kept for a later load.
    Scenes::DrawAhead("Sky");
    const Ref<SceneOperation> load = Scenes::Load("Sky", SceneMode::Additive);
    Step();
    ASSERT_TRUE(load->IsDone());
    ASSERT_TRUE(Scenes::Find("Sky"));
    EXPECT_TRUE(Scenes::Find("Sky")->FindRoot("sky")->Find("star"));
    EXPECT_TRUE(PicturesAhead::Take(star.bytes, Atlas::Width(star)).IsEmpty());
}

TEST_F(SceneLoadTest, DrawingAheadAMissingOrBrokenSceneLeavesItsLoadToReportIt) {
    AddResource("scenes/Torn.xml", "<Scene>\n<Node name='a'>");
    Scenes::DrawAhead("Nowhere");
    Scenes::DrawAhead("Torn");
    const Ref<SceneOperation> load = Scenes::Load("Torn", SceneMode::Additive);
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(Scenes::Find("Torn"));
    EXPECT_NE(load->Error().find("Torn.xml"), std::string::npos) << load->Error();
    EXPECT_EQ(TakeLog("Torn.xml"), 1);
}

TEST_F(SceneLoadTest, AHeldLoadThatATemplateBreaksSaysWhichFileAndLine) {
    // A row's <Edit> that sets what only its component knows, once in a template that the scene uses and once in one
    // that a field names: the page's load fails, and says where.
    AddResource("kit/label.xml", "<Node name='label'><Params text=''/><Shelf name='shelf'/></Node>");
    AddResource("kit/bad_row.xml", "<Node name='row'><Use template='kit/label'>\n<Edit node='shelf' rank='2'/></Use></Node>");
    AddResource("scenes/Used.xml", "<Scene><Node name='page'><Use template='kit/bad_row'/></Node></Scene>");
    AddResource("scenes/Named.xml", "<Scene><Node name='page'><Shelf name='list' row='kit/bad_row'/></Node></Scene>");
    for (const char* scene : {"Used", "Named"}) {
        SCOPED_TRACE(scene);
        const Ref<SceneOperation> load = LoadHeld(scene);
        for (int frame = 0; frame < 100 && !load->IsDone() && load->Progress() < 0.9f; ++frame) Step();
        EXPECT_FALSE(Scenes::Find(scene));
        EXPECT_NE(load->Error().find("kit/bad_row.xml:2: a node has no attribute rank"), std::string::npos)
            << load->Error();
        EXPECT_EQ(TakeLog("bad_row.xml:2"), 1);
    }
}

TEST_F(SceneLoadTest, ATreeBuiltInStepsIsTheTreeBuiltAtOnce) {
    const auto plan = PlanFile("scenes/Shop", TreeKind::Scene);
    TreeBuild build(plan);
    int steps = 1;
    while (!build.Continue([] { return true; })) {
        EXPECT_FALSE(build.Take());
        ++steps;
    }
    // The nodes, then each component.
    EXPECT_EQ(steps, 4);
    const Ref<Node> stepped = build.Take();
    const Ref<Node> atOnce = BuildTree(*plan);
    ASSERT_TRUE(stepped);
    const auto ranks = [](const Ref<Node>& root) {
        std::vector<int> found;
        for (const Handle<Shelf>& shelf : root->GetComponentsInChildren<Shelf>(true)) found.push_back(shelf->rank);
        return found;
    };
    EXPECT_EQ(ranks(stepped), ranks(atOnce));
    EXPECT_EQ(ranks(stepped), (std::vector<int>{0, 0, 3}));
    stepped->DestroyNow();
    atOnce->DestroyNow();
    EXPECT_EQ(alive, 0);
}
