/*
 * Checks that one colour set on a number box reaches its digits, separators and signs, and that a
 * second colour reaches the outlines. A small concrete component is built from the colouring
 * template so that markup can create it.
 */
#include "widgets/common/effects/number_box_colors.h"

#include "engine/ui/image.h"
#include "tests/widgets/widget_test.h"
#include "widgets/toolkit/text/number_box.h"

namespace Program::View::Extensions {
namespace {

// The template needs a concrete type with a component name of its own before it can be registered
// and loaded.
class ColoredNumberBox : public NumberBoxColors<::Extension::Lumo3D::UI::NumberBox> {
    COMPONENT(ColoredNumberBox, NumberBoxColors<::Extension::Lumo3D::UI::NumberBox>);
};

REGISTER_COMPONENT(ColoredNumberBox);

class NumberBoxColorsTest : public ::Extension::Lumo3D::UI::WidgetTest {};

TEST_F(NumberBoxColorsTest, PaintsEveryDigitSeparatorAndSignAndTheOutlines) {
    const auto box = Load<ColoredNumberBox>(R"(
        <Node name="score" size="300 40">
          <SpritesComponent name="digits" sprites="glyph/0, glyph/1, glyph/2"/>
          <ColoredNumberBox alignBase="base" elems="base/d*" commas="base/c0" signs="base/plus" sprites="digits"
                            outlines="base/d0, base/d1"/>
          <Node name="base" dock="right">
            <Image name="d0" dock="right" size="20 30"><Outline/></Image>
            <Image name="d1" dock="right" at="-22 0" size="20 30"><Outline/></Image>
            <Image name="c0" dock="right" size="8 30"/><Image name="plus" dock="right" size="12 30"/>
          </Node>
        </Node>)");
    const Color gold = Color::Parse("gold").value();
    box->SetColor(gold);
    box->SetColorOutline(Color::Parse("ink").value());
    // Takes in both digits, the separator and the sign, since each comes from a different
    // attribute of the box.
    for (const char* name : {"d0", "d1", "c0", "plus"})
        EXPECT_EQ(box->GetNode()->Find(std::string("base/") + name)->GetComponent<Engine::Image>()->GetColor(), gold)
            << name;
    // The outline has its own colour, so painting the faces gold must not show here.
    EXPECT_EQ(box->GetNode()->Find("base/d1")->GetComponent<Engine::Outline>()->EffectColor(), Color::Parse("ink").value());
    EXPECT_EQ(box->GetColor(), gold);

    // Without any parts the colour is only kept.
    const auto bare = Load<ColoredNumberBox>(R"(<Node name="bare"><SpritesComponent name="digits" sprites="glyph/0"/><ColoredNumberBox alignBase="." sprites="digits"/></Node>)");
    bare->SetColor(gold);
    EXPECT_EQ(bare->GetColor(), gold);
}

}
}
