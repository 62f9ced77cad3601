#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "features/shop/screens/list/package_rows.h"
#include "features/shop/screens/list/tab_rows.h"
#include "runtime/format.h"
#include "tests/support/app_test.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Content::Shop {
namespace {

using Model::Domain::Type::ShopTabType;

class ShopRowsTest : public AppTest {
protected:
    static bool Shown(const Handle<Engine::Node>& root, std::string_view path) {
        return root->Find(path)->IsActiveInHierarchy();
    }

    Ref<ShopViewParams> param = MakeRef<ShopViewParams>();
};

// The sections of the cell and currency tabs are each as tall as their template, separator included; the first row
// of a tab goes without the separator and is shorter by it, with its body at the top.
TEST_F(ShopRowsTest, ASectionGoesWithoutItsSeparatorOnlyAsTheFirstRowOfItsTab) {
    Start();
    for (const char* row : {"shop/rows/daily_item", "shop/rows/sticker_packs", "shop/rows/currency_cash",
                            "shop/rows/currency_gold", "shop/rows/currency_ticket"}) {
        const auto section = Load<ItemViewSection>(Format(R"(<Use template="{0}"/>)", row), PageRoot());
        const Handle<Engine::Node> root = section->GetNode();
        const float full = section->Placement().Height();
        const float separator = root->Find("separator")->Placement().Height();
        ASSERT_GT(separator, 0) << row;
        EXPECT_FLOAT_EQ(section->CellHeight(2), full) << row;
        EXPECT_FLOAT_EQ(section->CellHeight(0), full - separator) << row;

        ItemViewData data;
        data.param = param;
        for (const int place : {0, 3}) {
            section->dataIndex = place;
            section->Refresh(data);
            Step();
            EXPECT_EQ(Shown(root, "separator"), place != 0) << row;
            EXPECT_FLOAT_EQ(root->Find("plate")->Placement().AnchoredPosition().y, place != 0 ? -separator : 0) << row;
            EXPECT_FLOAT_EQ(section->Placement().SizeDelta().y, section->CellHeight(place)) << row;
        }
        root->Destroy();
    }
}

// A package banner hangs from the one above it, so the first of a tab has no rings; its detail stacks a description
// over the contents, and keeps a gap for the contents alone.
TEST_F(ShopRowsTest, APackageBannerHangsFromTheOneAboveAndSpacesItsDetailByItsDescription) {
    Start();
    const auto row = Load<ItemViewPackage>(R"(<Use template="shop/rows/package_event"/>)", PageRoot());
    const Handle<Engine::Node> root = row->GetNode();
    const auto package = MakeRef<ShopPackage>();
    package->cellViewType = CellViewType::PackageEvent;
    package->sellingEndAt = DateTime::MaxValue;
    package->infos.Add(MakeRef<ShopPackageInfo>());
    param->package_PackageTab->Add(package);
    ItemViewData data;
    data.param = param;
    data.kind = CellViewType::PackageEvent;
    data.locationType = ShopTabType::Package;
    struct Case {
        int place;
        std::string desc;
        bool rings;
        float spacing;
    };
    for (const Case& c : {Case{0, "", false, 12}, Case{1, "봄 옷 두 벌", true, 0}, Case{0, "설명", false, 0}}) {
        package->localeDesc = c.desc.empty() ? UILocale::Data::Empty() : UILocale::Data(c.desc);
        row->dataIndex = c.place;
        row->Refresh(data);
        row->OnClickInfoToggle(true);
        Step();
        EXPECT_EQ(Shown(root, "banner/spring"), c.rings) << c.place << c.desc;
        EXPECT_EQ(Shown(root, "banner/detail/desc"), !c.desc.empty()) << c.desc;
        EXPECT_FLOAT_EQ(root->Find("banner/detail")->GetComponent<Engine::VerticalLayoutGroup>()->Spacing(), c.spacing)
            << c.desc;
    }
}

// A free gift wears rays behind its disc, sparkles that turn to moons once it is taken, and a teal button; a paid good
// keeps its shadow and a pink button. Only a gift that still waits spins.
TEST_F(ShopRowsTest, ADailySlotWearsTheFreeGiftsDecorationsOnlyWhileItIsFree) {
    Start();
    const auto slot = Load<DailyItemView>(R"(<Use template="shop/daily_slot"/>)", PageRoot());
    const Handle<Engine::Node> root = slot->GetNode();
    const auto index = [&](std::string_view path) {
        return root->Find(path)->GetComponent<::Extension::Lumo3D::UI::IndexedImage>()->Index();
    };
    struct Case {
        bool free, bought;
        int sparkle;
    };
    for (const Case& c : {Case{true, false, 0}, Case{true, true, 1}, Case{false, false, -1}, Case{false, true, -1},
                          Case{true, false, 0}}) {
        const auto item = MakeRef<ShopDailyItem>();
        item->itemType = Model::Domain::Type::ItemType::Gold;
        item->localeName = UILocale::Data("골드");
        item->quantity = 500;
        item->price = c.free ? 0 : 30;
        item->isFree = c.free;
        item->isPurchased = c.bought;
        item->nextPurchasableAt = DateTime::MaxValue;
        slot->SetView(item);
        Step();
        const std::string label = Format("free {0} bought {1}", c.free, c.bought);
        EXPECT_EQ(Shown(root, "well/freeMask/rays"), c.free) << label;
        EXPECT_EQ(Shown(root, "sparkleLeft"), c.free) << label;
        EXPECT_EQ(Shown(root, "shadow"), !c.free) << label;
        EXPECT_EQ(root->Find("well/freeMask")->GetComponent<Engine::Mask>()->IsEnabled(), c.free) << label;
        EXPECT_EQ(root->Find("well/freeMask")->GetComponent<Engine::Image>()->GetColor().a, c.free ? 1 : 0) << label;
        EXPECT_EQ(index("buy"), c.free ? 1 : 0) << label;
        if (c.free) EXPECT_EQ(index("sparkleRight"), c.sparkle) << label;
        EXPECT_EQ(root->Find("well/freeMask/rays")->GetComponent<Engine::ClipPlayer>()->IsPlaying(), c.free && !c.bought)
            << label;
        if (c.free && !c.bought) game.Shot("daily_slot_free");
    }
}

// The free gift's countdown sits in its button on one line, from a day's hours down to its seconds.
TEST_F(ShopRowsTest, TheFreeGiftsCountdownStaysOnOneLineInsideItsButton) {
    Start();
    const auto slot = Load<DailyItemView>(R"(<Use template="shop/daily_slot"/>)", PageRoot());
    const Handle<Engine::Node> timer = slot->GetNode()->Find("buy/timer");
    timer->SetActive(true);
    const Handle<Engine::Text> text = timer->Find("text")->GetComponent<Engine::Text>();
    const Engine::Rect button = slot->GetNode()->Find("buy")->Placement().LocalRect();
    for (const char* left : {"24시간 뒤 무료", "23시간 59분 뒤 무료", "59분 59초 뒤 무료", "9초 뒤 무료"}) {
        text->SetText(left);
        Step();
        const auto& lines = text->CurrentLayout().Lines();
        ASSERT_EQ(lines.size(), 1u) << left;
        const Engine::Rect area = text->GetNode()->Placement().LocalRect();
        EXPECT_LE(lines[0].box.width, area.width + 0.5f) << left;
        EXPECT_LE(area.width, button.width) << left;
    }
}

}
}
