/*
 * Loads a node template with a bundle of records from XML, then checks the order of the records,
 * the lookup of their parts, and the text they are written out as. It also changes the records in
 * place through the Access methods and reads the changes back through the bundle.
 */
#include <gmock/gmock.h>

#include "content/records/managed_asset_bundle.h"
#include "engine/ui/image.h"
#include "tests/support/engine_test.h"

namespace {

using ManagedRecords = EngineTest;

TEST_F(ManagedRecords, ATemplateCarriesItsRecordsInOrderWithThePartsTheyApplyTo) {
    const auto bundle = Load<ManagedAssetBundle>(R"(
        <Node name="map">
          <Image name="pin"/>
          <ManagedAssetBundle>
            <asset type="0"><data value="chapter_1" component="pin"/><data value="say &quot;hi&quot;"/></asset>
            <asset type="3"/>
          </ManagedAssetBundle>
        </Node>)");
    ASSERT_TRUE(bundle);
    ASSERT_EQ(bundle->GetCount(), 2);
    // Indexes on either side of the range give null, so -1 and 2 both fail for two records.
    EXPECT_EQ(bundle->GetAsset(-1), nullptr);
    EXPECT_EQ(bundle->GetAsset(2), nullptr);
    const ManagedAsset& first = *bundle->GetAsset(0);
    EXPECT_EQ(first.GetCount(), 2);
    EXPECT_EQ(first.GetData(2), nullptr);
    // A file names the node of the part; its owner takes the kind that it needs from there.
    const Handle<Engine::Node> pin = bundle->GetNode()->Find("pin");
    EXPECT_EQ(first.GetData(0)->GetComponent()->GetNode(), pin);
    // Replaces the part found by name with the node's Image, which is why the text below shows
    // "Image" as the component.
    bundle->AccessAssets()[0].AccessDatas()[0].Setup("chapter_1", pin->GetComponent<Engine::Image>());
    // Values are written as they stand, quotes and all.
    EXPECT_EQ(bundle->ToString(), R"({"assets":[{"type":0,"datas":[{"value":"chapter_1", "component":"Image"},)"
                                  R"({"value":"say "hi"", "component":"null"}]},{"type":3,"datas":[]}]})");

    ManagedAsset added;
    added.SetType(7);
    // Adds an empty entry first, then fills it in place through the list.
    added.AccessDatas().Add({});
    added.AccessDatas()[0].Setup("x", nullptr);
    bundle->AccessAssets().Add(added);
    // Index 2 gave null earlier and now finds the added record, so additions go at the end.
    EXPECT_EQ(bundle->GetAsset(2)->ToString(), R"({"type":7,"datas":[{"value":"x", "component":"null"}]})");
}

}
