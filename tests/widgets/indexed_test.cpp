/*
 * Exercises components that pick an entry from a table by index and apply it to other nodes:
 * colours, active groups, alpha, position, text and sprites. The tests load the tables from
 * markup, move the index inside and outside the table and read the targets. Two ways of setting
 * the index matter: ChangeIndex skips an index that is already current, while SetIndex applies it
 * again.
 */
#include "tests/widgets/widget_test.h"
#include "widgets/toolkit/indexed/indexed_image.h"
#include "widgets/toolkit/indexed/indexed_values.h"
#include "widgets/toolkit/indexed/indexed_visible.h"

namespace Extension::Lumo3D::UI {
namespace {

using IndexedTest = WidgetTest;

// Joins the names without a separator in child order, so two active nodes "on" and "glow" read
// "onglow".
std::string ActiveNames(const Handle<Node>& parent) {
    std::string names;
    for (const Handle<Node>& child : parent->Children()) names += child->IsActiveSelf() ? child->Name() : "";
    return names;
}

TEST_F(IndexedTest, ColoursFallBackToMagentaAndApplyOnce) {
    const auto colors = Load<IndexedColor>(R"(
        <Node name="look">
          <IndexedColor targets="a, b" colors="pink, teal"/>
          <Image name="a"/><Image name="b"/>
        </Node>)");
    const auto a = colors->GetNode()->Find("a")->GetComponent<Image>();
    // The table has two colours; 5 lies outside it and gives opaque magenta.
    colors->ChangeIndex(5);
    EXPECT_EQ(a->GetColor(), Color(1, 0, 1, 1));
    colors->ChangeIndex(1);
    EXPECT_EQ(a->GetColor(), Color::Parse("teal").value());
    // White stands for a change made from outside. ChangeIndex with the same index leaves it
    // alone, and SetIndex paints over it.
    a->SetColor(Color::White());
    colors->ChangeIndex(1);
    EXPECT_EQ(a->GetColor(), Color::White());
    colors->SetIndex(1);
    EXPECT_EQ(a->GetColor(), Color::Parse("teal").value());

    colors->SetAlphaOnly(true);
    // Edits the component's own table in place; the target gets the new entry with the SetIndex
    // below.
    colors->Colors()[0] = Color(0, 0, 0, 0.25f);
    a->SetColor(Color(1, 1, 1, 1));
    colors->SetIndex(0);
    // Only the alpha of the entry is used, so its black doesn't reach the white image.
    EXPECT_EQ(a->GetColor(), Color(1, 1, 1, 0.25f));
}

TEST_F(IndexedTest, OnlyTheGroupAtTheIndexIsActive) {
    const auto visible = Load<IndexedVisible>(R"(
        <Node name="states">
          <IndexedVisible><group list="off"/><group list="on, glow"/><group list="gone"/></IndexedVisible>
          <Node name="off"/><Node name="on"/><Node name="glow"/><Node name="gone"/>
        </Node>)");
    // No group has index -1, so every listed node is switched off.
    visible->ChangeIndex(-1);
    EXPECT_EQ(ActiveNames(visible->GetNode()), "");
    // A group may hold several nodes, and they switch together.
    visible->ChangeIndex(1);
    EXPECT_EQ(ActiveNames(visible->GetNode()), "onglow");
}

TEST_F(IndexedTest, TablesGiveTheirFallbacks) {
    const auto root = Load(R"(
        <Node name="root">
          <IndexedGroupCanvasAlpha targets="panel" alphas="1.5, 0.25"/>
          <IndexedPosition targets="panel" datas="10 20"/>
          <IndexedText targets="label" strings="하나, 둘"/>
          <IndexedVisibleSelf values="true, false"><group list="label"/></IndexedVisibleSelf>
          <CanvasGroup name="panel"/>
          <Text name="label"/>
        </Node>)");
    const auto group = root->Find("panel")->GetComponent<CanvasGroup>();
    const auto label = root->Find("label")->GetComponent<Text>();
    struct Case {
        int index;
        float alpha;
        Vector2 position;
        std::string text;
        bool shown;
    };
    // Row 0 shows that an alpha of 1.5 comes out as 1. In row 1 the position table has run out
    // after one entry and gives the origin. Index 7 is outside all the tables: full alpha, origin,
    // empty text and hidden.
    const Case cases[] = {{0, 1, {10, 20}, "하나", true}, {1, 0.25f, {0, 0}, "둘", false}, {7, 1, {0, 0}, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The four tables share a base type, so one loop moves them all to the same index.
        for (const auto& component : root->GetComponents<IndexableComponent>()) component->SetIndex(c.index);
        EXPECT_EQ(group->Alpha(), c.alpha);
        EXPECT_EQ(group->Placement().AnchoredPosition(), c.position);
        EXPECT_EQ(label->GetText(), c.text);
        EXPECT_EQ(label->GetNode()->IsActiveSelf(), c.shown);
    }
}

TEST_F(IndexedTest, AnImageShowsTheListedSpriteOrHides) {
    const auto indexed = Load<IndexedImage>(R"(
        <Node name="root">
          <SpritesComponent name="sprites" sprites="kit/circle, kit/ring"/>
          <Image name="icon" size="10"/>
          <IndexedImage name="state" image="../icon" sprites="../sprites" autoVisible="true" autoNativeSize="true"/>
        </Node>)");
    const auto image = indexed->GetImage();
    indexed->ChangeIndex(1);
    EXPECT_EQ(image->GetSprite(), Resources::Require<Sprite>("kit/ring"));
    // The icon was 10 units in size; autoNativeSize replaces that with the size of the sprite just
    // chosen.
    EXPECT_EQ(image->Placement().Size(), image->GetSprite()->NativeSize());
    // Past the last sprite the image is emptied, and autoVisible switches off the component's own
    // node.
    indexed->ChangeIndex(2);
    EXPECT_FALSE(image->GetSprite());
    EXPECT_FALSE(indexed->GetNode()->IsActiveSelf());

    indexed->SetIndex(0);
    indexed->GetNode()->SetActive(true);
    // Both a plain and an override sprite are in place now, so the checks below show that both are
    // released.
    image->SetOverrideSprite(Resources::Require<Sprite>("kit/ring"));
    // The icon is on a node of its own, so it outlives the component and can still be read.
    indexed->GetNode()->DestroyNow();
    EXPECT_FALSE(image->GetSprite());
    EXPECT_FALSE(image->ShownSprite());
}

}
}
