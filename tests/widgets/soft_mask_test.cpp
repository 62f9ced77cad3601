/*
 * Checks how a mask hands its material to listed graphics and how they get their own back. The
 * mask has lists of elements and pairs of shaders; a graphic whose shader has a pair takes the
 * mask's material, and one without a pair keeps its own. The tests change the mask or a list, call
 * UpdateMaterials() where the change has to reach the materials, and compare what the graphics
 * then use.
 */
#include "widgets/toolkit/mask/soft_mask.h"

#include "tests/widgets/widget_test.h"

namespace Extension::Lumo3D::UI {
namespace {

using SoftMaskTest = WidgetTest;

/// A window 400 by 200 at the middle of the screen over a list with a plain image, a grey one and a text.
constexpr const char* Window = R"(
    <Canvas name="screen" size="1080 1920">
      <Node name="window" size="400 200" at="0 0">
        <SoftMask targetTransform="." elements="list" clipSharpness="20 40">
          <shaderData originShader="default" maskShader="soft_mask"/>
        </SoftMask>
        <Node name="list" stretch="all">
          <SoftMaskElements><element graphic="plain"/><element graphic="grey"/></SoftMaskElements>
          <Image name="plain" size="100"/> <Image name="grey" size="100" material="gray"/>
          <Node name="row"><Text name="caption" size="100 40"/><Image name="icon" size="40"/></Node>
        </Node>
      </Node>
    </Canvas>)";

// Holds a loaded window with the mask and the list found in it. The two handles are looked up
// once, but the materials are fetched anew at each call, so a test sees the present state and not
// that of the load.
class Masked {
public:
    explicit Masked(const Handle<Node>& root)
        : root(root),
          mask(root->GetComponentInChildren<SoftMask>()),
          list(root->GetComponentInChildren<SoftMaskElements>()) {}
    Ref<Material> MaterialOf(std::string_view name) const {
        return root->FindDescendant(name)->GetComponent<Graphic>()->GetMaterial();
    }
    Ref<Material> MaskMaterial() const { return mask->ShaderDatas()[0].material; }

    Handle<Node> root;
    Handle<SoftMask> mask;
    Handle<SoftMaskElements> list;
};

TEST_F(SoftMaskTest, GraphicsOfAKnownShaderTakeTheMaskMaterial) {
    const Masked window(Load(Window));
    Step();
    ASSERT_TRUE(window.MaskMaterial());
    EXPECT_EQ(window.MaterialOf("plain"), window.MaskMaterial());
    EXPECT_EQ(window.MaterialOf("grey")->GetShader(), Resources::Load<Shader>("gray"));  // no pair for its shader
    EXPECT_TRUE((*window.list)[0]->isApplied);
    EXPECT_FALSE((*window.list)[1]->isApplied);

    // The rectangle spans -1..1 of the clip, and the fade is its width over half the size.
    const Vector4 range = window.MaskMaterial()->GetVector("_ClipRange");
    // x and y are 1 over half the size, 400 / 2 and 200 / 2; z and w are 0 for a window at the
    // middle of the screen.
    EXPECT_NEAR(range.x, 1 / 200.0f, 1e-6f);
    EXPECT_NEAR(range.y, 1 / 100.0f, 1e-6f);
    EXPECT_NEAR(range.z, 0, 1e-6f);
    EXPECT_NEAR(range.w, 0, 1e-6f);
    const Vector4 sharpness = window.MaskMaterial()->GetVector("_ClipSharpness");
    // The sharpness is half the width, 200, divided by the softness of 20 times the scale, so
    // multiplying back must give 200.
    EXPECT_NEAR(sharpness.x * 20 * SoftMask::GetScale(window.mask->TargetTransform(), window.mask->GetCanvas()).x, 200, 1e-3f);

    // A softness of zero must give a sharpness of zero and not the result of a division by zero.
    window.mask->SetClipSoftness({});
    window.mask->UpdateMaterials();
    EXPECT_EQ(window.MaskMaterial()->GetVector("_ClipSharpness"), Vector4());
}

TEST_F(SoftMaskTest, DestroyingTheMaterialsGivesTheGraphicsTheirOwnBack) {
    const Masked window(Load(Window));
    // Kept for the comparison below: the update after DestroyMaterials() must make a new material
    // and not bring this one back.
    const Ref<Material> first = window.MaskMaterial();
    window.mask->DestroyMaterials();
    EXPECT_EQ(window.MaterialOf("plain"), Material::Default());
    EXPECT_FALSE(window.mask->ShaderDatas()[0].HasMaterial());
    window.mask->UpdateMaterials();
    EXPECT_NE(window.MaskMaterial(), first);
    EXPECT_EQ(window.MaterialOf("plain"), window.MaskMaterial());

    // A list that goes gives its graphics their own back.
    window.list->GetNode()->DestroyNow();
    // The entry of the destroyed list is still in the mask and reads as empty;
    // RemoveDestroyedAllTargets() takes the entry itself out.
    EXPECT_FALSE(window.mask->Elements()[0]);
    window.mask->RemoveDestroyedAllTargets();
    EXPECT_TRUE(window.mask->Elements().IsEmpty());
}

TEST_F(SoftMaskTest, ListsAreFilledFromATreeAndRefuseTwins) {
    const Masked window(Load(Window));
    const auto row = window.root->FindDescendant("row");
    const auto caption = row->FindDescendant("caption")->GetComponent<Graphic>();
    // The file already lists this graphic, so adding it again is refused with false.
    EXPECT_FALSE(window.list->AddElement(window.root->FindDescendant("plain")->GetComponent<Graphic>()));
    window.list->AddElementsInHierarchy(window.list->GetNode());
    // The walk passes over the two graphics already listed and adds caption and icon behind them
    // in tree order, which fixes indices 2 and 3. Index 4 is past the end and gives an empty
    // value.
    ASSERT_EQ(window.list->Count(), 4);
    EXPECT_EQ((*window.list)[2]->graphic, caption);
    EXPECT_EQ((*window.list)[3]->graphic->GetNode()->Name(), "icon");
    EXPECT_FALSE((*window.list)[4]);

    window.mask->UpdateMaterials();
    EXPECT_EQ(caption->GetMaterial(), window.MaskMaterial());
    // Removing by subtree takes out caption and icon, which are both below the row, and leaves
    // plain and grey.
    window.list->RemoveElementsInChildren(row);
    EXPECT_EQ(window.list->Count(), 2);
    EXPECT_EQ(caption->GetMaterial(), Material::Default());
    // The mask already has this list through its elements attribute, so a second add is refused.
    EXPECT_FALSE(window.mask->AddElements(window.list));
}

}
}
