/*
 * Checks an override record first as bytes, written and read back, and then as a change to a scene
 * element that the record finds by its own path. Both tests start from the same sample, whose
 * values differ enough to reveal swapped fields.
 */
#include "widgets/common/overrides/view_override_data.h"

#include "engine/scene/rect_transform.h"
#include "tests/widgets/widget_test.h"

namespace Program::View::Common {
namespace {

using ::Extension::Lumo3D::UI::WidgetTest;

class ViewOverrideTest : public WidgetTest {
protected:
    static ViewOverrideData Sample() {
        ViewOverrideData data;
        // The Korean name takes 6 bytes in UTF-8, so the path is 13 + 6 = 19 bytes long, the 0x13
        // expected in the header.
        data.path = "Lobby/topBar/보상";
        data.anchoredPositionX = 12.5f, data.anchoredPositionY = -40;
        data.anchorMinX = 0, data.anchorMinY = 1, data.anchorMaxX = 1, data.anchorMaxY = 1;
        data.pivotX = 0.5f, data.pivotY = 1;
        data.sizeDeltaX = -96, data.sizeDeltaY = 180;
        data.scaleX = 1.25f, data.scaleY = 0.75f;
        data.rotation = 15;
        return data;
    }
};

TEST_F(ViewOverrideTest, ARecordReadsBackAsItWasWritten) {
    std::string bytes;
    Sample().Write(bytes);
    // Two bytes of version, one of length, the path, 13 floats.
    ASSERT_EQ(bytes.size(), 2 + 1 + Sample().path.size() + 13 * 4);
    // The explicit length of 3 is needed because the expected bytes contain a zero, which would
    // otherwise end the literal.
    EXPECT_EQ(bytes.substr(0, 3), std::string("\x01\x00\x13", 3));

    TextOverrideData text;
    text.fontSize = 44;
    text.path = std::string(200, 'a');
    // Writing appends, so `bytes` now holds two records. Each `Read` moves `reader` past its own
    // record, which is why the order of reading must match.
    text.Write(bytes);
    std::string_view reader = bytes;
    ViewOverrideData first;
    first.Read(reader);
    EXPECT_EQ(first.path, Sample().path);
    EXPECT_EQ(first.sizeDeltaX, -96);
    EXPECT_EQ(first.rotation, 15);
    TextOverrideData second;
    second.Read(reader);
    EXPECT_EQ(second.path.size(), 200u); // Two bytes of length.
    // The 44 set above does not survive the round trip; only the path and the layout values matter
    // here.
    EXPECT_EQ(second.fontSize, 0);
    EXPECT_TRUE(reader.empty());

    // A record cut short is an error and changes nothing.
    std::string_view cut = std::string_view(bytes).substr(0, 20);
    // The header and path need 2 + 1 + 19 = 22 bytes, so a cut at 20 ends inside the path. The
    // view must keep its 20 bytes as well.
    ViewOverrideData untouched;
    EXPECT_THROW(untouched.Read(cut), FormatException);
    EXPECT_TRUE(untouched.path.empty());
    EXPECT_EQ(cut.size(), 20u);
}

TEST_F(ViewOverrideTest, AppliesItselfToTheElementAtItsPath) {
    // The depth scale of 3 is there to show that applying the record sets x and y and leaves z
    // alone.
    const Handle<Node> root = Load(R"(<Node name="Lobby"><Node name="topBar"><Node name="보상" scale="1 1 3"/></Node></Node>)");
    const ViewOverrideData data = Sample();
    const Handle<Node> target = data.FindTarget();
    ASSERT_TRUE(target);
    EXPECT_TRUE(data.Apply(target));
    const RectTransform& rect = target->Placement();
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(12.5f, -40));
    EXPECT_EQ(rect.AnchorMin(), Vector2(0, 1));
    EXPECT_EQ(rect.SizeDelta(), Vector2(-96, 180));
    EXPECT_EQ(rect.LocalScale(), Vector3(1.25f, 0.75f, 3));
    EXPECT_NEAR(rect.LocalEulerAngles().z, 15, 1e-3f);

    EXPECT_FALSE(data.Apply(nullptr));
    // An inactive parent is enough to make the target unfindable.
    root->Find("topBar")->SetActive(false);
    EXPECT_FALSE(data.FindTarget());
    ViewOverrideData byName;
    byName.path = "Lobby";
    EXPECT_EQ(byName.FindTarget(), root);
}

}
}
