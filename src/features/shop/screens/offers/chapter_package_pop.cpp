/*
 * Offers the cash package that belongs to the last chapter the player can enter, and shows the
 * detail of a content that is touched. The static Show finds the package before it opens anything;
 * the instance then fills the view data and shows the pop, and the view copies that data into its
 * widgets in SetOnShowTask. A touch travels back as an index, not an item code, so the view's
 * slots, data.Rewards and rewardItems must keep the same order.
 */
#include "features/shop/screens/offers/chapter_package_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/cells/model/cell_item.h"
#include "features/cells/screens/popups/cell_info_pop.h"
#include "features/cells/screens/reveal/cell_pack_info_pop.h"
#include "features/dressroom/model/clothes.h"
#include "features/dressroom/screens/clothes_info_pop.h"
#include "features/stage/model/chapter.h"
#include "features/stage/model/chapter_item.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"

namespace Program::View::Pop::Content {

using View::Content::Common::RewardItemView;

REGISTER_COMPONENT(ChapterPackagePopView, thumbnail, localeChapter, localePrice, panel_2, list_2, panel_3, list_3, panel_4, list_4);

void ChapterPackagePopView::OnCreate() {
    Base::OnCreate();
    // All three layouts are bound once here, although a showing uses one; the index is the slot's
    // place in its own list, so slot 1 of any layout means content 1.
    for (List<Handle<RewardItemView>>* list : {&list_2, &list_3, &list_4}) {
        for (int index = 0; index < list->Count(); ++index) {
            const Handle<RewardItemView>& entry = (*list)[index];
            // A missing slot is skipped but keeps its index, so the slots after it still match
            // their contents.
            if (!entry) continue;
            entry->BindEvent(RewardItemView::Event::Touch,
                             {this, [this, index](int64_t) { DoEvent(Event::Touch_Info, index); }});
        }
    }
}

void ChapterPackagePopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> shown) {
    Base::SetOnShowTask(std::move(shown));
    const Ref<ChapterPackagePopViewData>& data = ViewData();
    if (!data) return;
    thumbnail->Set(data->Thumbnail);
    localeChapter->SetDatas(data->LocaleChapter);
    localePrice->SetDatas(data->LocalePrice);
    const int count = data->Rewards.Count();
    const std::pair<Handle<Engine::Node>*, List<Handle<RewardItemView>>*> layouts[] = {
        {&panel_2, &list_2}, {&panel_3, &list_3}, {&panel_4, &list_4}};
    // Every panel and slot is switched off first, since an earlier showing may have used another
    // layout or more slots.
    for (const auto& [panel, list] : layouts) {
        (*panel)->SetActive(false);
        for (const Handle<RewardItemView>& entry : *list) {
            if (entry) entry->GetNode()->SetActive(false);
        }
    }
    // One or two contents use the first layout, three the second, four or more the third; an empty
    // package also falls to the first, with all its slots hidden.
    const auto& [panel, list] = layouts[count <= 2 ? 0 : count == 3 ? 1 : 2];
    (*panel)->SetActive(true);
    // The shorter of the two lists sets the end: five contents in a layout of four slots show the
    // first four.
    for (int index = 0; index < list->Count() && index < count; ++index) {
        if ((*list)[index]) (*list)[index]->SetView(data->Rewards[index]);
    }
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::ItemType;
using Model::Service::Implement::ClientErrorLogHandler;
using View::UILocale;
using View::Pop::Content::ChapterPackagePopView;
using Codes = Model::Domain::Code::LocaleCode::Codes;

bool ChapterPackagePop::Show() {
    const int32_t chapter = ChapterItem::AccessibleLastChapterNumber();
    Ref<ShopCash> package;
    if (ShopCash::IsOpened()) {
        for (const Ref<ShopCash>& row : ShopCash::ChapterCashDatas()) {
            // The first row whose unlock chapter equals the player's last accessible chapter wins;
            // a package for an earlier chapter is not offered.
            if (row && row->UnlockChapter() == chapter) {
                package = row;
                break;
            }
        }
    }
    if (!package) return false;
    if (!IsOpened()) Open();
    return Current() && Current()->Show(chapter, package);
}

bool ChapterPackagePopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    BindEvent(ChapterPackagePopView::Event::Touch_Info, {this, [this](int index) {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  ShowDetail(index);
              }});
    return true;
}

bool ChapterPackagePopInstance::Show(int32_t chapterNumber, const Ref<ShopCash>& package) {
    // Kept before the data is built, because CreateRewardDatas reads the package's contents from
    // it.
    chapterCash = package;
    if (const Ref<View::Pop::Content::ChapterPackagePopViewData>& data = CastedData()) {
        const Ref<ChapterItem> chapter = ChapterItem::GetDataAtChapterNumber(chapterNumber);
        // A chapter without a picture of its own keeps the template's.
        const Ref<Chapter> row = chapter ? chapter->GetChapter() : nullptr;
        data->Thumbnail = row && !row->ThumbnailString().empty() ? chapter->CdnThumbnail() : nullptr;
        data->LocaleChapter =
            UILocale::Data::Formatted(static_cast<Model::Domain::TextId>(Codes::STAGE_POP_SHOP_CHAPTER_NUM), chapterNumber);
        // Sold for money, as in the shop's package tab, whose price it shows.
        data->LocalePrice = UILocale::Data("₩" + Format("{0:N0}", package->Price()));
        CreateRewardDatas(*data);
    }
    return BasePop::Show();
}

void ChapterPackagePopInstance::CreateRewardDatas(View::Pop::Content::ChapterPackagePopViewData& data) {
    data.Rewards.Clear();
    const Ref<Item>& package = chapterCash->Item();
    if (!package) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterPackagePop_CreateRewardDatas_Null_Reward);
    }
    rewardItems.Clear();
    const List<int64_t>& option = package->Option();
    // The option list holds pairs of item code and quantity: 101, 5, 102, 1 gives five of item 101
    // and one of item 102.
    for (int i = 0; i < option.Count(); i += 2) {
        const Ref<Item> content = Item::GetData(option[i]);
        if (!content) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterPackagePop_CreateRewardDatas_Null_Item);
            continue;
        }
        // An odd count leaves a last code without a quantity; it is logged and dropped rather than
        // read past the end.
        if (i + 1 >= option.Count()) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterPackagePop_CreateRewardDatas_Invalid_ItemData);
            continue;
        }
        data.Rewards.Add({.Icon = content->GetCdnSprite(),
                          .Quantity = static_cast<int32_t>(option[i + 1]),
                          .Locale = UILocale::Data(content->GetLocaleName())});
        // Added only together with its entry in Rewards, so a skipped pair leaves no gap and both
        // lists share one index.
        rewardItems.Add(content);
    }
}

void ChapterPackagePopInstance::ShowDetail(int index) {
    if (!rewardItems.HasIndex(index)) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterPackagePop_ShowDetail_Invalid_RewardItems);
    }
    const Ref<Item>& item = rewardItems[index];
    if (!item) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterPackagePop_ShowDetail_Null_Item);
    // The item's type decides which pop explains it, and for cells and clothes the first option is
    // the code to look up.
    switch (item->Type()) {
        case ItemType::Cell: {
            const Ref<CellItem> cell = item->Option().IsEmpty() ? nullptr : CellItem::CreateZeroItem(item->Option()[0]);
            if (!cell || !cell->Cell()) {
                return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterPackagePop_ShowDetail_Null_Cell);
            }
            CellInfoPop::Show({.CellItem = cell, .IsOnlyInfo = true});
            return;
        }
        case ItemType::ParcelBox:
        case ItemType::EventBox: CellPackInfoPop::Show({.Item = item}); return;
        case ItemType::Clothes: {
            const Ref<Clothes> clothes = item->Option().IsEmpty() ? nullptr : Clothes::GetData(item->Option()[0]);
            if (!clothes) {
                return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::ChapterPackagePop_ShowDetail_Null_Clothes);
            }
            ClothesInfoPop::ShowOnlyInfo(clothes);
            return;
        }
        // Other types have no detail pop here, so the touch ends with its sound.
        default: return;
    }
}

}
