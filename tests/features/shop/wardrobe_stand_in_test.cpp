#include "content/domain/asset/clothes_data.h"
#include "content/domain/asset/shop_data.h"
#include "content/domain/code/config_code.h"
#include "content/pipeline/sheet_file.h"
#include "core/app/build_settings.h"
#include "content/images/folder.h"
#include "core/data/model.h"
#include "core/events/global_event_manager.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/shop/model/store.h"
#include "runtime/system/file.h"
#include "tests/features/player/player_fixture.h"

namespace Program::Model::Service::Content {
namespace {

using Domain::Asset::ClothesData;
using Domain::Asset::ShopClothesData;
using Domain::Asset::ShopItemData;
using Parts = Domain::Type::ClothesPartsType;
using ShopType = Domain::Type::ShopType;
namespace ConfigCode = Domain::Code::ConfigCode;

/// Clothes 1 to 4 are the defaults; 5 is a top, 6 a hair, 7 a club's top. The fashion mall sells 5 for gold, 6 for
/// more cash than a new player has and 7 for coupons; the item shop sells coupons for cash, once only, and hides a
/// second good.
struct WardrobeSheets {
    static constexpr int64_t Hair = 1, Top = 2, Bottoms = 3, Onepiece = 4, NewTop = 5, NewHair = 6, ClubTop = 7;
    static constexpr int64_t ItemOf = 100; // the item that stands for clothes N is 100 + N
    static constexpr int64_t TopForGold = 501, HairForCash = 502, ClubTopForCoupons = 503, Hidden = 504;
    static constexpr int64_t CouponsOnce = 601, NotOffered = 602;
    static constexpr int32_t TopPrice = 400, HairPrice = 40, CouponsPrice = 5, Coupons = 3;

    List<Ref<ClothesData>> clothes;
    List<Ref<ItemData>> items;
    List<Ref<ShopClothesData>> mall;
    List<Ref<ShopItemData>> goods;
    List<Ref<GameConfigData>> config;

    static WardrobeSheets Make() {
        WardrobeSheets sheets;
        // Adds a clothes row and the item that stands for it together, because the mall's rows
        // name items and not clothes. The item's option leads back to the clothes: clothes 5
        // become item 105 with option {5}.
        const auto add = [&sheets](int64_t code, Parts part, std::optional<int64_t> club = {}) {
            const auto row = MakeRef<ClothesData>();
            row->code = code;
            row->type = part;
            row->communityId = club;
            row->imageFront = "f.svg";
            sheets.clothes.Add(row);
            const auto item = MakeRef<ItemData>();
            item->code = ItemOf + code;
            item->type = ItemType::Clothes;
            item->option = {code};
            sheets.items.Add(item);
        };
        add(Hair, Parts::Hair);
        add(Top, Parts::Top);
        add(Bottoms, Parts::Bottoms);
        add(Onepiece, Parts::Onepiece);
        add(NewTop, Parts::Top);
        add(NewHair, Parts::Hair);
        // Only this row has a communityId, here 9; a save that wears it is refused to a player who
        // is in no club.
        add(ClubTop, Parts::Top, 9);
        // Takes the clothes code and sells the item made from it, so shop row 501 offers item 105
        // for 400 gold.
        const auto sell = [&sheets](int64_t code, int64_t clothes, int64_t currency, int32_t price, bool expose) {
            const auto row = MakeRef<ShopClothesData>();
            row->code = code;
            row->item = ItemOf + clothes;
            row->currency = currency;
            row->price = price;
            row->expose = expose;
            sheets.mall.Add(row);
        };
        sell(TopForGold, NewTop, SampleSheets::Gold, TopPrice, true);
        sell(HairForCash, NewHair, SampleSheets::Cash, HairPrice, true);
        sell(ClubTopForCoupons, ClubTop, SampleSheets::Coupon, 1, true);
        // Sells the same hair as row 502 but is not exposed, so buying it must be answered as if
        // the row did not exist.
        sell(Hidden, NewHair, SampleSheets::Gold, 1, false);
        // Each good gives 3 coupons for 5 cash; only the exposure and the limit differ. Passing {}
        // leaves buyLimit empty.
        const auto good = [&sheets](int64_t code, bool expose, std::optional<int32_t> limit) {
            const auto row = MakeRef<ShopItemData>();
            row->code = code;
            row->item = SampleSheets::Coupon;
            row->quantity = Coupons;
            row->currency = SampleSheets::Cash;
            row->price = CouponsPrice;
            row->expose = expose;
            row->buyLimit = limit;
            sheets.goods.Add(row);
        };
        good(CouponsOnce, true, 1);
        good(NotOffered, false, {});
        // The defaults are named by configuration rows that hold the clothes code as a 32-bit
        // integer. The codes here are 1 to 4, so the narrowing cast loses nothing.
        for (const auto [key, code] : {std::pair{ConfigCode::DEFAULT_CLOTHES_HAIR, Hair},
                                       {ConfigCode::DEFAULT_CLOTHES_TOP, Top},
                                       {ConfigCode::DEFAULT_CLOTHES_BOTTOMS, Bottoms},
                                       {ConfigCode::DEFAULT_CLOTHES_ONEPIECE, Onepiece}}) {
            const auto row = MakeRef<GameConfigData>();
            row->code = key;
            row->integerValue = static_cast<int32_t>(code);
            sheets.config.Add(row);
        }
        return sheets;
    }

    /// Adds these sheets and configuration keys to the tree that the sample wrote.
    void Write(const std::filesystem::path& folder) const {
        // Generic, since each list has a row type of its own and only ToJson is needed from it.
        const auto plain = [](const auto& rows) {
            Json array = Json::Array();
            for (const auto& row : rows) array.Add(row->ToJson());
            return array;
        };
        const std::filesystem::path configFile = folder / "builtin/Data/Config.Comm.json";
        // The sample's configuration rows are kept and the new ones appended, so the sample has to
        // be in the folder before Write runs. This file is plain JSON, unlike the sheets below.
        Json configRows = Json::Parse(File::ReadAll(configFile));
        const Json moreConfig = plain(config);
        for (const Json& row : moreConfig.Items()) configRows.Add(row);
        File::WriteAtomic(configFile, configRows.ToString());

        // The item sheet also keeps the sample's rows, so it is decrypted, extended and later
        // encrypted again with the same key.
        Json items = Json::Parse(Service::SheetFile::Decrypt(File::ReadAll(folder / "data/client/common/1/itemdata.json"),
                                                             BuildSettings::Current().SheetKey()));
        const Json moreItems = plain(this->items);
        for (const Json& row : moreItems.Items()) items.Add(row);
        Json list = Json::Parse(File::ReadAll(folder / "bundle/common.json"));
        // Only itemdata carries the sample's rows along; the other three sheets hold this struct's
        // rows alone and replace a file of the same name.
        const std::pair<std::string, Json> sheetFiles[] = {{"itemdata", items},
                                                           {"clothesdata", plain(clothes)},
                                                           {"shopclothesdata", plain(mall)},
                                                           {"shopitemdata", plain(goods)}};
        for (const auto& [name, rows] : sheetFiles) {
            File::WriteAtomic(folder / ("data/client/common/1/" + name + ".json"),
                              Service::SheetFile::Encrypt(rows.ToString(), BuildSettings::Current().SheetKey()));
            // Enters each written sheet in the list, which is saved once after the loop with all
            // four names in it.
            list.Set(name, 1);
        }
        File::WriteAtomic(folder / "bundle/common.json", list.ToString());
    }

    /// The client's stores of the rows that the sample's do not have.
    void Open() const {
        const auto code = [](const auto& row) { return row->code; };
        // Clothes and the two shop models are opened with these rows alone. Items and
        // configuration go in row by row through Set, so that they join the sample's rows instead
        // of replacing them.
        MVC::Model<int64_t, ClothesData>::Open(code, clothes);
        MVC::Model<int64_t, ShopClothesData>::Open(code, mall);
        MVC::Model<int64_t, ShopItemData>::Open(code, goods);
        for (const Ref<ItemData>& row : items) MVC::Model<int64_t, ItemData>::Set(row->code, row);
        for (const Ref<GameConfigData>& row : config) MVC::Model<int64_t, GameConfigData>::Set(row->code, row);
    }
};

/// The dress room and the shop of a signed-in player against the stand-in, which reads the same sheets.
class WardrobeTest : public PlayerTest {
protected:
    // The base class is constructed before the member wardrobe, so the function passed to it
    // cannot use that member and makes its own sheets. Make gives the same rows each time, which
    // keeps the written files and the client's models in agreement.
    WardrobeTest() : PlayerTest([](const std::filesystem::path& folder) { WardrobeSheets::Make().Write(folder); }) {
        // The member is constructed by now. Its rows have to be in the models before the item
        // service is reopened and the player is made.
        wardrobe.Open();
        // The item service takes its rows when it opens.
        Item::Close();
        Item::Open();
        NewPlayer("옷장");
        OpenWardrobe();
    }

    /// Opens the dress room's and the shop's services and loads them, as the login sequence does.
    void OpenWardrobe() {
        Folder::Open();
        Clothes::Open();
        ClothesItem::Open();
        ClothesSlot::Open();
        Store::Open();
        EXPECT_EQ(std::get<0>(Await<ClothesItem::HttpResult>(&ClothesItem::HttpGetOwnedClothesList)),
                  ClothesItem::HttpResult::OK);
        EXPECT_EQ(std::get<0>(Await<ClothesSlot::HttpResult>(&ClothesSlot::HttpGetClothesSlotList)),
                  ClothesSlot::HttpResult::OK);
    }

    // The lambda hands the callback it is given to the purchase; the first element of the tuple
    // that Await returns is the result of the request.
    Store::HttpResult Buy(int64_t shopId, ShopType type) {
        return std::get<0>(Await<Store::HttpResult>(
            [shopId, type](Store::HttpCallback done) { Store::HttpPurchase(shopId, type, done); }));
    }
    // The set is captured by reference and not copied. Callers often pass the temporary made by
    // Wearing, which lives to the end of the calling expression and so for as long as Await runs.
    ClothesSlot::HttpResult Save(int sequence, const ClothesSlot::PartsItems& set) {
        return std::get<0>(Await<ClothesSlot::HttpResult>(
            [sequence, &set](ClothesSlot::HttpCallback done) { ClothesSlot::HttpClothesList(sequence, set, done); }));
    }
    // Sorted, so that the comparisons do not depend on the order in which the service lists the
    // pieces.
    static List<int64_t> OwnedCodes() {
        List<int64_t> codes;
        for (const Ref<ClothesItem>& item : ClothesItem::Datas()) codes.Add(item->Code());
        codes.Sort();
        return codes;
    }
    /// The selected slot's set with one more piece put on.
    static Ref<ClothesSlot::PartsItems> Wearing(int64_t code) {
        // Works on a copy, so the slot keeps its own set until a save is accepted. Putting on can
        // move more than one piece: the new top over the default one-piece also brings the default
        // bottoms.
        const auto set = MakeRef<ClothesSlot::PartsItems>();
        set->CopyFrom(ClothesSlot::GetSelectedSlot(true)->PartsItem());
        set->ProcessPuttingOn(Clothes::GetData(code));
        return set;
    }

    WardrobeSheets wardrobe = WardrobeSheets::Make();

};

TEST_F(WardrobeTest, BoughtClothesAreWornAndTheServerAgreesAfterAFreshLogin) {
    using S = WardrobeSheets;
    EXPECT_EQ(OwnedCodes(), (List<int64_t>{S::Hair, S::Top, S::Bottoms, S::Onepiece}));
    EXPECT_FALSE(ClothesItem::HaveNew());
    ASSERT_EQ(ClothesSlot::ClothesSlotList().Count(), ClothesSlot::MaxSlotCount);
    EXPECT_EQ(ClothesSlot::GetSelectedSequence(), 0);
    // The one-piece stands in for top and bottoms, so of the four owned pieces only 1 and 4 are
    // worn.
    EXPECT_EQ(ClothesSlot::GetSelectedSlot()->GetEquippedClothesCodes(), (List<int64_t>{S::Hair, S::Onepiece}));

    // A piece of the fashion mall, for gold: the reply's transaction adds it, new, and takes the price.
    ASSERT_EQ(Buy(S::TopForGold, ShopType::Clothes), Store::HttpResult::OK);
    EXPECT_EQ(Account::Gold(), SampleSheets::StartGold - S::TopPrice);
    ASSERT_TRUE(ClothesItem::HasData(S::NewTop));
    EXPECT_TRUE(ClothesItem::GetData(S::NewTop)->IsNew());
    // A purchase also leaves one entry on the stack of obtained things; it is popped here to look
    // inside.
    ASSERT_EQ(ObtainingItem::StackCount(), 1);
    EXPECT_EQ(ObtainingItem::Pop()->Get(ObtainingItem::ObtainItemType::Clothes).Count(), 1);

    // Worn over the default one-piece it brings the default bottoms; the slot, only on the device so far, is stored.
    ASSERT_EQ(Save(0, *Wearing(S::NewTop)), ClothesSlot::HttpResult::OK);
    const Ref<ClothesSlot> worn = ClothesSlot::GetSelectedSlot(true);
    EXPECT_FALSE(worn->AutoCreated());
    EXPECT_TRUE(worn->IsUsing());
    // The set {1, 4} has become {1, 5, 3}: the one-piece gave way to the top, and the bottoms
    // filled the gap. The list is compared in order, hair, top, bottoms, and not by code.
    EXPECT_EQ(worn->GetEquippedClothesCodes(), (List<int64_t>{S::Hair, S::NewTop, S::Bottoms}));
    EXPECT_EQ(UserItem::GetMyData()->Coordi(), worn);

    // A good of the item shop, for cash, and the counts that the server keeps.
    ASSERT_EQ(Buy(S::CouponsOnce, ShopType::Item), Store::HttpResult::OK);
    EXPECT_EQ(Account::Cash(), SampleSheets::StartCash - S::CouponsPrice);
    // The balance equals the 3 coupons of a single good, so the player had none before this
    // purchase.
    EXPECT_EQ(Account::FashionCoupon(), S::Coupons);
    // The counts are asked for before the cache is read. They are kept by table and id: 601 under
    // Item and 501 under Clothes, each bought once.
    ASSERT_EQ(std::get<0>(Await<Store::HttpResult>(&Store::HttpGetPurchaseStatus)), Store::HttpResult::OK);
    EXPECT_EQ(Store::Cache().GetPurchaseCount(ShopType::Item, S::CouponsOnce), 1);
    EXPECT_EQ(Store::Cache().GetPurchaseCount(ShopType::Clothes, S::TopForGold), 1);
    EXPECT_TRUE(host->dialogs.IsEmpty());

    // Taken before the new sign-in loads the services again, so that the second session is
    // compared with the state in which the first one ended.
    const List<int64_t> owned = OwnedCodes();
    const List<int64_t> outfit = worn->GetEquippedClothesCodes();
    const std::tuple balances{Account::Cash(), Account::Gold(), Account::FashionCoupon()};
    SignInAfresh();
    OpenWardrobe();
    EXPECT_EQ(OwnedCodes(), owned);
    EXPECT_EQ(ClothesSlot::GetSelectedSequence(), 0);
    EXPECT_EQ(ClothesSlot::GetSelectedSlot()->GetEquippedClothesCodes(), outfit);
    EXPECT_EQ((std::tuple{Account::Cash(), Account::Gold(), Account::FashionCoupon()}), balances);
    // The cache remembers the new mark of the bought piece for this player.
    EXPECT_TRUE(ClothesItem::GetData(S::NewTop)->IsNew());
}

TEST_F(WardrobeTest, RefusedPurchasesReachTheCallbackAndChangeNothing) {
    using S = WardrobeSheets;
    // These accepted purchases use up the limit of good 601 and make the top an owned piece, which
    // the first two cases below rely on. Their entries are then popped from the stack, so that a
    // count of 0 at the end shows that no refusal added one.
    ASSERT_EQ(Buy(S::CouponsOnce, ShopType::Item), Store::HttpResult::OK);
    ASSERT_EQ(Buy(S::TopForGold, ShopType::Clothes), Store::HttpResult::OK);
    while (ObtainingItem::StackCount() > 0) ObtainingItem::Pop();
    const struct {
        int64_t shopId;
        ShopType type;
        Store::HttpResult result;
    } cases[] = {
        {S::CouponsOnce, ShopType::Item, Store::HttpResult::PURCHASE_COUNT_LIMIT_REACHED},  // its limit is one
        {S::TopForGold, ShopType::Clothes, Store::HttpResult::PURCHASE_COUNT_LIMIT_REACHED}, // owned already
        {S::NotOffered, ShopType::Item, Store::HttpResult::NO_AVAILABLE_SHOP_ITEM},
        {S::Hidden, ShopType::Clothes, Store::HttpResult::NO_AVAILABLE_SHOP_ITEM},
        {404, ShopType::Clothes, Store::HttpResult::NO_AVAILABLE_SHOP_ITEM},
        {S::TopForGold, ShopType::Cash, Store::HttpResult::NO_AVAILABLE_SHOP_ITEM}, // real money is not taken here
    };
    // Read after the accepted purchases, so a later difference could come only from a refused one.
    const std::tuple before{Account::Cash(), Account::Gold(), Account::FashionCoupon()};
    for (const auto& refused : cases) {
        EXPECT_EQ(Buy(refused.shopId, refused.type), refused.result) << refused.shopId;
    }
    EXPECT_EQ((std::tuple{Account::Cash(), Account::Gold(), Account::FashionCoupon()}), before);
    EXPECT_EQ(ObtainingItem::StackCount(), 0);
    EXPECT_FALSE(ClothesItem::HasData(S::NewHair));
    // An unchanged client does not prove an unchanged server, so the server's own record is held
    // against the same three balances.
    const Ref<Server::SelfUserEntity> server = ServerRecord();
    EXPECT_EQ((std::tuple{server->cash, server->gold, server->fashionToken}), before);
}

TEST_F(WardrobeTest, AnOutfitOfClothesThatAreNotThePlayersIsRefusedAndTheSlotStaysAsItWas) {
    using S = WardrobeSheets;
    // This purchase pays for the next one: it brings 3 coupons, and the club's top costs 1.
    ASSERT_EQ(Buy(S::CouponsOnce, ShopType::Item), Store::HttpResult::OK);
    ASSERT_EQ(Buy(S::ClubTopForCoupons, ShopType::Clothes), Store::HttpResult::OK);
    // The last case needs a slot that exists but is not the player's to use. Sequences start at 0,
    // so MaxCoordi() is the first one beyond the allowance, and it must still lie below
    // MaxSlotCount.
    ASSERT_LT(Account::MaxCoordi(), ClothesSlot::MaxSlotCount);
    const struct {
        int sequence;
        int64_t puttingOn;
        ClothesSlot::HttpResult result;
    } cases[] = {
        {0, S::NewHair, ClothesSlot::HttpResult::NOT_EXISTS_CLOTHES}, // never bought
        {0, S::ClubTop, ClothesSlot::HttpResult::PERMISSION_DENIED},  // the player is in no club
        {Account::MaxCoordi(), S::Hair, ClothesSlot::HttpResult::MAX_COORDI_BOOK_REACHED},
    };
    for (const auto& refused : cases) {
        // Wearing starts from the selected slot's set in each case, also in the last, where the
        // save goes to another sequence.
        EXPECT_EQ(Save(refused.sequence, *Wearing(refused.puttingOn)), refused.result) << refused.puttingOn;
        const Ref<ClothesSlot> slot = ClothesSlot::GetSlot(refused.sequence);
        EXPECT_TRUE(slot->AutoCreated());
        // The default hair is left out of this check, because a slot may wear it without any save
        // and its presence would prove nothing.
        EXPECT_FALSE(slot->PartsItem().Contains(Clothes::GetData(refused.puttingOn)) && refused.puttingOn != S::Hair);
    }
    EXPECT_EQ(ClothesSlot::GetSelectedSlot()->GetEquippedClothesCodes(), (List<int64_t>{S::Hair, S::Onepiece}));
}

TEST_F(WardrobeTest, EveryViewOfHerHearsWhenTheOutfitInUseChangesAndNotOtherwise) {
    using S = WardrobeSheets;
    using Core::GlobalEventManager;
    using Core::GlobalEvents::Category;
    using Core::GlobalEvents::ClothesType;
    ASSERT_EQ(Buy(S::TopForGold, ShopType::Clothes), Store::HttpResult::OK);
    // Shared by pointer, so that the lambda held by the listener and the test count in the same
    // number.
    const auto heard = std::make_shared<int>(0);
    const Core::CallbackGlobalEvent listener([heard](const Core::EventValues&) { ++*heard; });
    GlobalEventManager::Regist(Category::Clothes, ClothesType::ChangeWearing, listener);
    // Asks for the look afresh on each call, so the same lambda serves before and after the save.
    // The part is empty while no top is worn.
    const auto topOfHerLook = [] { return CharacterNuvoHelper::WornLook().parts[static_cast<size_t>(Parts::Top)]; };
    EXPECT_FALSE(topOfHerLook()) << "she starts in the default one-piece";

    // Refused saves leave her as she was, and nobody is told anything.
    EXPECT_EQ(Save(0, *Wearing(S::NewHair)), ClothesSlot::HttpResult::NOT_EXISTS_CLOTHES);
    EXPECT_EQ(Save(Account::MaxCoordi(), *Wearing(S::Hair)), ClothesSlot::HttpResult::MAX_COORDI_BOOK_REACHED);
    EXPECT_EQ(*heard, 0);

    // The outfit in use saved with the new top: told once, and the look that every view dresses her in wears it.
    ASSERT_EQ(Save(0, *Wearing(S::NewTop)), ClothesSlot::HttpResult::OK);
    EXPECT_EQ(*heard, 1);
    ASSERT_TRUE(topOfHerLook());
    // Compares the sprite as well, since a look with some other top would also pass the check
    // above.
    EXPECT_EQ(topOfHerLook()->front, Clothes::GetData(S::NewTop)->CdnSpriteFront());
    // The manager is global, so the listener is taken off again under the same category and type,
    // or it would stay registered after this test.
    GlobalEventManager::Unregist(Category::Clothes, ClothesType::ChangeWearing, listener);
}

}
}
