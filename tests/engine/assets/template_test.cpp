/*
 * Tests the way from markup to living nodes: loading and cloning fields, using templates with
 * parameters and edits, binding references, caching plans, and finding files in resources or
 * bundles. Plaque and Cabinet supply fields of many kinds, and the fixture adds the template
 * parts/tag before each test. Resource names are matched without regard to case and are written
 * without their extension.
 */
#include <gmock/gmock.h>

#include "engine/assets/bundle.h"
#include "engine/assets/tree_builder.h"
#include "tests/support/engine_test.h"

namespace TemplateCases {

using namespace Engine;
using testing::HasSubstr;
using testing::ThrowsMessage;

// No Component, so that a Handle to it shows that a reference can be bound through an interface
// which a component implements.
struct Readable {
    virtual ~Readable() = default;
};

class Plaque : public Component, public Readable {
    COMPONENT(Plaque, Component);

public:
    std::string text;
    Color color;
    Ref<TextResource> file;
};
REGISTER_COMPONENT(Plaque, text, color, file);

class Cabinet : public Component {
    COMPONENT(Cabinet, Component);

public:
    enum class Mood { Calm, Wild };
    struct Drawer {
        int count = 1;
        Handle<Node> knob;
        STRUCT_FIELDS(count, Optional(knob));
    };

    Mood mood = Mood::Calm;
    List<Vector2> points;
    List<Drawer> drawers;
    Handle<Plaque> label;
    Handle<Readable> extra;
    List<Handle<Plaque>> stars;
    // Left out of the registration below, so a clone gets the default and not the original's
    // value.
    int notDescribed = 0;
};
// Markup knows points as "spots". A reference that is not given is looked for under the field's
// own name, and one that is not Optional must be found.
REGISTER_COMPONENT(Cabinet, mood, Named("spots", points), drawers, label, Optional(extra), stars);

class TemplateTest : public EngineTest {
protected:
    // The template has a parameter with a default, a red plaque on its root, a label that puts the
    // parameter in brackets, and a slot that takes the nodes written inside a Use.
    TemplateTest() {
        AddResource("Parts/Tag.xml", R"(<Node name="tag" stretch="all"><Params text="none"/><Plaque color="red"/>
            <Plaque name="label" text="[$text]"/><Node name="body" slot="true"/></Node>)");
    }
};

TEST_F(TemplateTest, FieldsOfEveryKindAreLoadedAndCloned) {
    // label and stars are not given and bind by name, stars to the plaques under the node "stars";
    // "back" has none and is passed over. In spots, the lone 3 fills both coordinates.
    auto original = Load<Cabinet>(R"(<Cabinet name="c" mood="Wild" spots="1 2, 3" extra="stars/two">
          <drawer count="3" knob="one"/><drawer/>
          <Node><Plaque name="label" text="a\nb" color="#F00 0.5"/></Node>
          <Node name="stars"><Node name="back"/><Plaque name="one"/><Plaque name="two"/></Node>
        </Cabinet>)");
    // A node outside the cloned tree: the copy keeps pointing at it, while references inside the
    // tree move to the copy's own nodes.
    auto outsider = Node::Create("outsider");
    original->drawers[1].knob = outsider;
    original->notDescribed = 1;

    auto copy = Instantiate(original);
    EXPECT_EQ(copy->mood, Cabinet::Mood::Wild);
    EXPECT_EQ(copy->points, (List<Vector2>{{1, 2}, {3, 3}}));
    // The raw markup holds a backslash and an n, which loading turns into a line break.
    EXPECT_EQ(copy->label->text, "a\nb");
    EXPECT_EQ(copy->label->color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(copy->notDescribed, 0);
    EXPECT_EQ(copy->drawers[0].count, 3);
    EXPECT_EQ(copy->drawers[0].knob, copy->GetNode()->Find("stars/one"));
    EXPECT_EQ(copy->drawers[1].knob, outsider);
    ASSERT_EQ(copy->stars.Count(), 2);
    EXPECT_EQ(copy->extra, copy->stars[1]);
    EXPECT_NE(copy->extra, original->extra);
}

TEST_F(TemplateTest, UseOverridesTheTemplate) {
    auto root = Load(R"(<Use template="parts/tag" name="mine" size="30 20" text="hi">
          <Plaque text="own"/><Edit node="label" at="0 5"><Plaque color="blue"/></Edit><Node name="added"/></Use>)");
    EXPECT_EQ(root->Name(), "mine");
    EXPECT_EQ(root->Placement().Size(), Vector2(30, 20));
    // A component written in a Use changes the one that the template's root already has: the text
    // is replaced and the red stays.
    EXPECT_EQ(root->GetComponents<Plaque>().Count(), 1);
    EXPECT_EQ(root->GetComponent<Plaque>()->color, Color::Red());
    EXPECT_EQ(root->GetComponent<Plaque>()->text, "own");
    auto label = root->Find("label")->GetComponent<Plaque>();
    EXPECT_EQ(label->text, "[hi]");
    EXPECT_EQ(label->color, Color::Blue());
    EXPECT_EQ(label->Placement().AnchoredPosition().y, 5);
    // New nodes go into the slot, not directly under the root.
    EXPECT_TRUE(root->Find("body/added"));
}

TEST_F(TemplateTest, ReferencesPreferTheirOwnFileAndReachOutwardOnlyWhenWritten) {
    auto cabinet = Load<Cabinet>(R"(<Node><Plaque name="star1"/><Plaque name="star2"/><Plaque name="other"/>
          <Cabinet name="c" stars="star*" extra="@parts/tag">
            <Use template="parts/tag"><Plaque name="label" text="mine"/></Use>
          </Cabinet></Node>)");
    // Two nodes named label lie below the cabinet, one from the template and one written in this
    // file; the latter wins. star1 and star2 are outside the cabinet and are reached only because
    // the markup names them.
    EXPECT_EQ(cabinet->label->text, "mine");
    EXPECT_EQ(cabinet->stars.Count(), 2);
    // The @ reference leads to the template itself, which is kept inactive; a clone of it is
    // active.
    auto source = cabinet->extra.As<Plaque>();
    EXPECT_FALSE(source->GetNode()->IsActiveInHierarchy());
    EXPECT_TRUE(Instantiate(source)->GetNode()->IsActiveInHierarchy());
}

TEST_F(TemplateTest, MistakesAreReportedWithFileAndLine) {
    AddResource("loop.xml", "<Node><Use template='loop'/></Node>");
    AddResource("ring.xml", "<Cabinet name='c' label='@ring'/>");
    const std::pair<const char*, const char*> cases[] = {
        {"", "test.xml:1: "},
        {"<Node>\n<Node></Nod>", "test.xml:2: "},
        {"<Node>\n<Plaqe/></Node>", "test.xml:2: unknown component Plaqe"},
        {"<Plaque name='a'\n txt='x'/>", "test.xml:2: <Plaque> has no field txt"},
        {"<Node sise='1'/>", "no attribute sise"},
        {"<Node size='1 2 3'/>", "size=\"1 2 3\""},
        {"<Node at='nan'/>", "at=\"nan\""},
        {"<Plaque name='a' file='missing'/>", "file=\"missing\""},
        {"<Cabinet name='c' mood='Odd'/>", "mood=\"Odd\""},
        {"<Node><Plaque name='label'/>\n<Cabinet name='c'/></Node>", "test.xml:2: Cabinet.label is not bound"},
        {"<Cabinet name='c'><Node name='label'/></Cabinet>", "Cabinet.label is not bound"},
        {"<Cabinet name='c' extra='typo'/>", "extra is not bound"},
        {"<Use template='nowhere'/>", "unknown template nowhere"},
        {"<Use template='parts/tag' txt='x'/>", "no parameter txt"},
        {"<Use template='parts/tag'><Edit node='x'/></Use>", "no node \"x\""},
        {"<Use template='parts/tag'>\n<Edit node='label' alignment='MiddleLeft'/></Use>",
         "test.xml:2: a node has no attribute alignment"},
        {"<Use template='loop'/>", "loop.xml:1: the template loop uses itself"},
        {"<Cabinet name='c' label='@ring'/>", "refers back to itself"},
    };
    for (const auto& [xml, message] : cases) {
        EXPECT_THAT([&] { Load(xml); }, ThrowsMessage<LoadException>(HasSubstr(message))) << xml;
    }
}

TEST_F(TemplateTest, AFileIsPlannedOnceUntilAFileThatItReadChanges) {
    // Reads the text out of the plan, without building nodes: the first child of the root is the
    // label and its first component the Plaque.
    const auto label = [](std::string_view path) {
        return PlanFile(path, TreeKind::Template)->children.at(0).components.at(0).fields.Get("text").value;
    };
    AddResource("Parts/Box.xml", "<Use template='parts/tag' text='a'/>");
    const auto first = PlanFile("parts/box", TreeKind::Template);
    EXPECT_EQ(label("parts/box"), "[a]");
    // The same plan under another spelling, not an equal one made anew.
    EXPECT_EQ(PlanFile("Parts/Box", TreeKind::Template), first);

    // Box itself is unchanged here, so its plan must be renewed because of the template that it
    // read.
    AddResource("Parts/Tag.xml", "<Node name='tag'><Params text='none'/><Plaque name='label' text='($text)'/></Node>");
    EXPECT_EQ(label("parts/box"), "(a)");
    AddResource("Parts/Box.xml", "<Use template='parts/tag' text='b'/>");
    EXPECT_EQ(label("parts/box"), "(b)");

    auto bundle =
        Bundle::FromMemory(Bundle::Pack({{"Parts/Box.xml", "<Use template='parts/tag' text='c'/>"}}), "chapter");
    {
        // While the scope lives, the bundle's Box hides the shipped one but still uses the shipped
        // tag. The check after it shows that the two plans are kept apart.
        const Bundle::Scope scope(bundle.Get());
        EXPECT_EQ(label("parts/box"), "(c)");
    }
    EXPECT_EQ(label("parts/box"), "(b)");
    EXPECT_FALSE(PlanFile("parts/none", TreeKind::Template));
    bundle->Unload(true);
}

TEST_F(TemplateTest, ResourcesAreSharedUntilNobodyHoldsThem) {
    // The leading bytes are the UTF-8 byte order mark, which Text leaves out. The h ends the last
    // escape; a word beginning with a to f would be read into it.
    AddResource("Data/Words.txt", "\xEF\xBB\xBFhello");
    Ref<TextResource> words = Resources::Load<TextResource>("data/WORDS");
    EXPECT_EQ(words->Text(), "hello");
    Resources::UnloadUnused();
    EXPECT_EQ(Resources::Load<TextResource>("Data/Words"), words);

    // Moves the last strong reference into a temporary that dies with this statement; the Handle
    // only watches, so it turns empty once the resource is unloaded.
    const Handle<TextResource> observer = std::exchange(words, nullptr);
    Resources::UnloadUnused();
    EXPECT_FALSE(observer);
    EXPECT_FALSE(Resources::Load<TextResource>("../resources/Data/Words"));
}

TEST_F(TemplateTest, ABundleLooksIntoItselfFirst) {
    AddResource("note.txt", "shipped");
    const std::string bytes =
        Bundle::Pack({{"Map.xml", "<Use template='parts/tag'><Plaque file='note'/></Use>"}, {"note.txt", "bundled"}});
    auto bundle = Bundle::FromMemory(bytes, "chapter");
    auto map = bundle->LoadTemplates()[0];
    EXPECT_EQ(map->Instantiate<Plaque>()->file->Text(), "bundled");
    EXPECT_EQ(Resources::Load<TextResource>("note")->Text(), "shipped");
    // The bundle's templates may use shipped ones, but the bundle itself offers only its own
    // files.
    EXPECT_FALSE(bundle->Load<Template>("parts/tag"));
    bundle->Unload(true);
    EXPECT_FALSE(map);

    // Cut anywhere, from nothing at all to one byte short, the pack is refused when it is opened.
    // A bad file inside a whole pack is noticed only when the templates are loaded, with the
    // bundle's name in front.
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_THROW(Bundle::FromMemory(bytes.substr(0, size), "chapter"), LoadException);
    }
    auto broken = Bundle::FromMemory(Bundle::Pack({{"a.xml", "\n<Nothing/>"}}), "chapter");
    EXPECT_THAT([&] { broken->LoadTemplates(); }, ThrowsMessage<LoadException>(HasSubstr("chapter/a.xml:2")));
}

}
