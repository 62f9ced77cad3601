/*
 * Checks the helpers that edit graphics from outside: single colour channels, sprites and texture
 * areas, data of mixed kinds, copied text settings and newly created objects. Each test creates
 * its graphics with CreateUIObject, mostly without a parent, and reads the result back from the
 * component. Helpers that can refuse a graphic answer with a bool, so the tests check that answer
 * along with the state left behind.
 */
#include "widgets/toolkit/graphics/ui_extension.h"

#include "tests/widgets/widget_test.h"

namespace Extension::Lumo3D::UI {
namespace {

using UIExtensionTest = WidgetTest;

TEST_F(UIExtensionTest, ChannelsChangeAloneExceptRGB) {
    const auto image = UIExtension::CreateUIObject<Image>("image", nullptr);
    const Handle<Graphic> graphic = image;
    struct Case {
        std::function<void()> edit;
        Color expected;
    };
    // The edits start from 0.5 in all four channels, so a 0.5 in the expected colour marks a
    // channel left alone. SetRGB is the exception: it also sets alpha to 1, which makes a faded
    // graphic opaque.
    const Case cases[] = {
        {[&] { UIExtension::SetRed(graphic, 0.1f); }, {0.1f, 0.5f, 0.5f, 0.5f}},
        {[&] { UIExtension::SetRedBlue(graphic, 0.1f, 0.2f); }, {0.1f, 0.5f, 0.2f, 0.5f}},
        {[&] { UIExtension::SetRGA(graphic, 0.1f, 0.2f, 0.3f); }, {0.1f, 0.2f, 0.5f, 0.3f}},
        {[&] { UIExtension::SetRGB(graphic, 0.1f, 0.2f, 0.3f); }, {0.1f, 0.2f, 0.3f, 1}},
        {[&] { UIExtension::SetAlpha(graphic, 0); }, {0.5f, 0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        image->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
        c.edit();
        EXPECT_EQ(image->GetColor(), c.expected);
    }
    // Alpha is dropped: 0.2 leaves no trace in the six digits.
    EXPECT_EQ(UIExtension::ToRichTextHexColorCode({1, 0, 0, 0.2f}), "#FF0000");
    EXPECT_EQ(UIExtension::ToRichTextHexColorCode(Color::Parse("pink").value()), "#FF5C8A");
}

TEST_F(UIExtensionTest, SpritesGoToImagesAndRawImagesOnly) {
    const auto sprite = MakeSprite({10, 10}, {5, 0});
    const auto record = MakeRef<SpriteCache>(sprite);
    const auto image = UIExtension::CreateUIObject<Image>("image", nullptr);
    const auto raw = UIExtension::CreateUIObject<RawImage>("raw", nullptr);
    const auto text = UIExtension::CreateUIObject<Text>("text", nullptr);

    EXPECT_TRUE(UIExtension::TrySetSprite(image, record));
    EXPECT_EQ(image->GetSprite(), sprite);
    EXPECT_TRUE(UIExtension::TrySetSprite(raw, record));
    EXPECT_EQ(raw->GetTexture(), sprite->GetTexture());
    // A raw image shows a part of a texture, so the sprite's area is turned into fractions of the
    // 20 pixel texture: 5 / 20 = 0.25 for the start and 10 / 20 = 0.5 for the size.
    EXPECT_EQ(raw->UvRect(), Rect(0.25f, 0, 0.5f, 0.5f));
    EXPECT_FALSE(UIExtension::TrySetSprite(text, record));
    EXPECT_FALSE(UIExtension::TrySetSprite(image, nullptr));

    // Insets of 2 pixels from the left and the right and 4 from the top, on a texture 20 pixels square.
    UIExtension::SetSpriteWithOffset(raw, record, {2, 0, 0, 4});
    // The left edge is (5 + 2) / 20 = 0.35, the width (10 - 2 - 2) / 20 = 0.3 and the height (10 -
    // 4) / 20 = 0.3. The inset from the top only shortens the area, so y stays 0.
    EXPECT_EQ(raw->UvRect(), Rect(0.35f, 0, 0.3f, 0.3f));

    EXPECT_TRUE(UIExtension::TrySetUV(raw, {0, 0, 1, 1}));
    EXPECT_FALSE(UIExtension::TrySetUV(image, {0, 0, 1, 1}));
    // Only the refusal on the image is logged, not the call on the raw image.
    EXPECT_EQ(TakeLog("The sprite shaders don't support it."), 1);
}

TEST_F(UIExtensionTest, DataOfTheWrongKindEmptiesTheGraphic) {
    const auto sprite = MakeSprite({10, 10});
    const auto image = UIExtension::CreateUIObject<Image>("image", nullptr);
    const auto text = UIExtension::CreateUIObject<Text>("text", nullptr);
    EXPECT_TRUE(UIExtension::SetData(image, sprite));
    EXPECT_EQ(UIExtension::GetData(image).As<Ref<Sprite>>(), sprite);
    EXPECT_TRUE(UIExtension::IsValid(image));
    // True doesn't mean that the data suited the graphic: a texture given to an image clears its
    // sprite and still returns true, as does a number given to a text. Only the null graphic below
    // gives false.
    EXPECT_TRUE(UIExtension::SetData(image, sprite->GetTexture()));
    EXPECT_FALSE(image->GetSprite());

    EXPECT_TRUE(UIExtension::SetData(text, std::string("노래")));
    EXPECT_EQ(UIExtension::GetData(text).As<std::string>(), "노래");
    EXPECT_TRUE(UIExtension::SetData(text, 12));
    EXPECT_EQ(text->GetText(), "");
    EXPECT_FALSE(UIExtension::IsValid(text));
    EXPECT_FALSE(UIExtension::SetData(nullptr, 12));
}

TEST_F(UIExtensionTest, CopyingTextLeavesTheFitSizesUnlessTheSampleFits) {
    const auto sample = UIExtension::CreateUIObject<Text>("sample", nullptr);
    const auto copy = UIExtension::CreateUIObject<Text>("copy", nullptr);
    sample->SetText("안녕");
    sample->SetFontSize(48);
    sample->SetBestFitMinSize(10);
    // The two minimum sizes differ so that a copied one would show: 20 has to survive the first
    // copy and become 10 in the second, once the sample has best fit on.
    copy->SetBestFitMinSize(20);
    UIExtension::CopyText(*copy, *sample);
    EXPECT_EQ(copy->GetText(), "안녕");
    EXPECT_EQ(copy->FontSize(), 48);
    EXPECT_EQ(copy->BestFitMinSize(), 20);
    sample->SetBestFit(true);
    UIExtension::CopyText(*copy, *sample);
    EXPECT_EQ(copy->BestFitMinSize(), 10);
}

TEST_F(UIExtensionTest, CreatedObjectsArePlacedBelowTheirParent) {
    const auto parent = Node::Create("parent");
    // After the parent come the anchored position, the size and the scale, in that order.
    const auto image = UIExtension::CreateUIObject<Image>("child", parent, {10, 20}, {30, 40}, {2, 2, 1});
    EXPECT_EQ(image->GetNode()->Parent(), parent);
    EXPECT_EQ(image->Placement().AnchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(image->Placement().Size(), Vector2(30, 40));
    EXPECT_EQ(image->Placement().LocalScale(), Vector3(2, 2, 1));
}

}
}
