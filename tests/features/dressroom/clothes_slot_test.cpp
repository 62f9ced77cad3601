/*
 * Checks the rules that keep a set of clothes wearable, and the slots, ghosts, figure looks and
 * mission triggers that rely on them. The fixture loads a small catalogue, and the tests write
 * outfits as lists of codes: Set turns codes into pieces, the code under test changes or reads the
 * set, and Worn turns it back into nine numbers to compare. Rows, clothes and slots are opened in
 * that order, and the slots and clothes are closed in reverse.
 */
#include <gmock/gmock.h>

#include "content/domain/asset/config_data.h"
#include "content/domain/code/config_code.h"
#include "content/images/folder.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/ranking/model/rank_session.h"
#include "tests/support/app_test.h"
#include "tests/support/sheet_rows.h"

namespace {

using namespace Program::Model::Domain::Asset;
using Program::Model::Service::Content::Clothes;
using Program::Model::Service::Content::ClothesSlot;
using Program::Model::Service::Content::Config;
using Program::Model::Service::Content::Folder;
using Parts = Program::Model::Domain::Type::ClothesPartsType;
namespace ConfigCode = Program::Model::Domain::Code::ConfigCode;

/// A catalogue of the four defaults (1 hair, 2 top, 3 bottoms, 4 one-piece) and one piece of every part from 10 on:
/// 10 hair, 11 one-piece, 12 top, 13 bottoms, 14 to 16 accessories, 17 full set.
class Outfits : public AppTest {
protected:
    Outfits() {
        Start();
        // The config names the default pieces by code, so these values have to agree with the rows
        // 1 to 4 added below.
        Program::Testing::SheetRows::SetConfigRows({{ConfigCode::DEFAULT_CLOTHES_HAIR, 1},
                                                    {ConfigCode::DEFAULT_CLOTHES_TOP, 2},
                                                    {ConfigCode::DEFAULT_CLOTHES_BOTTOMS, 3},
                                                    {ConfigCode::DEFAULT_CLOTHES_ONEPIECE, 4}});
        if (!Config::IsOpened()) Config::Open();
        Folder::Open();
        List<Ref<ClothesData>> rows;
        const auto add = [&rows](int64_t code, Parts parts) {
            auto row = MakeRef<ClothesData>();
            row->code = code;
            row->type = parts;
            row->imageFront = "f.png";
            // Positions made from the code differ from row to row and between front and back, so a
            // mix-up shows: piece 11 has its front at (11, 0) and its back at (0, -11).
            row->frontX = static_cast<float>(code);
            row->backY = static_cast<float>(-code);
            rows.Add(row);
        };
        add(1, Parts::Hair);
        // The default hair is the one row with a back picture; the look test needs both kinds.
        rows.Last()->imageBack = "b.png";
        add(2, Parts::Top);
        add(3, Parts::Bottoms);
        add(4, Parts::Onepiece);
        // The part number is also the offset of the code: part 2, the top, becomes 12. The four
        // defaults come first in the list, so a part's row is at index 4 + part.
        for (int part = 0; part <= 7; ++part) add(10 + part, static_cast<Parts>(part));
        // Hash tags and faces: the one-piece smiles and is tagged 500, the face accessory frowns and is tagged 501.
        rows[5]->nuvoFace = Program::Model::Domain::Type::NuvoFaceType::Smile;
        // Index 5 is 4 + 1, the one-piece with code 11; index 10 below is 4 + 6, the face
        // accessory with code 16.
        rows[5]->hashTag1 = 500;
        rows[5]->style = Program::Model::Domain::Type::ClothesStyleType::DressUp;
        rows[10]->nuvoFace = Program::Model::Domain::Type::NuvoFaceType::Angry;
        rows[10]->hashTag2 = 501;
        // The destructor closes neither this model nor the config, so the model is closed before
        // it is filled again, and the config is opened only if it is not open yet.
        MVC::Model<int64_t, ClothesData>::Close();
        MVC::Model<int64_t, ClothesData>::Open([](const Ref<ClothesData>& row) { return row->code; }, rows);
        Clothes::Open();
        ClothesSlot::Open();
    }

    ~Outfits() override {
        ClothesSlot::Close();
        Clothes::Close();
        Folder::Close();
    }

    /// The codes of a set, part by part, with 0 for an empty entry.
    static std::vector<int64_t> Worn(const ClothesSlot::PartsItems& set) {
        std::vector<int64_t> codes;
        // Worn lists empty places too, so a position in the result is the part number. No row has
        // code 0, which leaves it free to mean empty.
        for (int i = 0; i < Clothes::PartsCount; ++i) codes.push_back(set.At(i) ? set.At(i)->Code() : 0);
        return codes;
    }

    // Places the pieces directly, without the rules of putting on, so a test can start from a set
    // that could not be worn, such as a one-piece with a top. The codes must be in the catalogue,
    // because the result of GetData is used unchecked.
    static Ref<ClothesSlot::PartsItems> Set(std::initializer_list<int64_t> codes) {
        auto set = MakeRef<ClothesSlot::PartsItems>();
        for (const int64_t code : codes) set->Set(Clothes::GetData(code)->Parts(), Clothes::GetData(code));
        return set;
    }
};

TEST_F(Outfits, PuttingOnTakesOffWhatCannotBeWornWithIt) {
    struct Case {
        const char* what;
        std::initializer_list<int64_t> before;
        int64_t put;
        std::vector<int64_t> after; // hair, one-piece, top, bottoms, body, hand, face, full set, none
    };
    // A piece that leaves a gap has it filled with defaults: top 12 over one-piece 11 removes the
    // one-piece and adds bottoms 3. An accessory over a full set brings back hair 1, top 2 and
    // bottoms 3. A one-piece leaves the face accessory on, while a full set clears everything
    // else.
    const Case cases[] = {
        {"an accessory over a full set", {17}, 14, {1, 0, 2, 3, 14, 0, 0, 0, 0}},
        {"a top over a one-piece", {10, 11}, 12, {10, 0, 12, 3, 0, 0, 0, 0, 0}},
        {"bottoms over a one-piece", {10, 11}, 13, {10, 0, 2, 13, 0, 0, 0, 0, 0}},
        {"hair over a one-piece", {1, 11, 15}, 10, {10, 11, 0, 0, 0, 15, 0, 0, 0}},
        {"a one-piece over top and bottoms", {10, 12, 13, 16}, 11, {10, 11, 0, 0, 0, 0, 16, 0, 0}},
        {"a full set over everything", {10, 12, 13, 14}, 17, {0, 0, 0, 0, 0, 0, 0, 17, 0}},
        {"the same top twice", {10, 12, 13}, 12, {10, 0, 12, 13, 0, 0, 0, 0, 0}},
    };
    // The last case shows that putting on is no toggle: top 12 stays on when it is put on again.
    for (const Case& c : cases) {
        const auto set = Set(c.before);
        set->ProcessPuttingOn(Clothes::GetData(c.put));
        EXPECT_EQ(Worn(*set), c.after) << c.what;
    }
    const auto set = Set({10, 12, 13});
    // Putting on no piece is allowed and leaves the set as it was.
    set->ProcessPuttingOn(nullptr);
    EXPECT_EQ(Worn(*set), (std::vector<int64_t>{10, 0, 12, 13, 0, 0, 0, 0, 0}));
}

TEST_F(Outfits, AGhostWearsItsRowsClothesRepaired) {
    struct Case {
        const char* what;
        // An empty optional means that the row names no piece for that part. The cases give the
        // five in this order, followed by the expected nine places.
        std::optional<int64_t> hair, onepiece, top, fullset, accessoryFace;
        std::vector<int64_t> worn;
    };
    const Case cases[] = {
        {"a full set with hair", 10, {}, {}, 17, {}, {0, 0, 0, 0, 0, 0, 0, 17, 0}},
        {"a one-piece with a top", {}, 11, 12, {}, {}, {1, 11, 0, 0, 0, 0, 0, 0, 0}},
        {"a top and a face accessory", {}, {}, 12, {}, 16, {1, 0, 12, 3, 0, 0, 16, 0, 0}},
        {"a piece that the catalogue lacks", {}, 99, {}, {}, {}, {1, 4, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto row = MakeRef<GhostUserData>();
        row->hair = c.hair;
        row->onepiece = c.onepiece;
        row->top = c.top;
        row->fullset = c.fullset;
        row->accessoryFace = c.accessoryFace;
        const auto ghost = MakeRef<Program::Model::Service::Content::GhostUser>(row);
        // The slot is read through in the next line, so a missing one has to stop the test here.
        ASSERT_TRUE(ghost->ClothesSlot()) << c.what;
        EXPECT_EQ(Worn(ghost->ClothesSlot()->PartsItem()), c.worn) << c.what;
    }
}

TEST_F(Outfits, RepairMakesAnySetWearable) {
    struct Case {
        const char* what;
        std::initializer_list<int64_t> before;
        std::vector<int64_t> after;
    };
    // What is worn on the body decides the repair. With no top, bottoms, one-piece or full set,
    // the outfit starts again from hair 1 and one-piece 4, and even the chosen hair 10 and the
    // accessories go. With a top alone, the missing hair and bottoms are added. A one-piece wins
    // over a top, and a full set over hair.
    const Case cases[] = {
        {"nothing", {}, {1, 4, 0, 0, 0, 0, 0, 0, 0}},
        {"accessories only", {14, 16}, {1, 4, 0, 0, 0, 0, 0, 0, 0}},
        {"hair only", {10}, {1, 4, 0, 0, 0, 0, 0, 0, 0}},
        {"a full set with hair", {10, 17}, {0, 0, 0, 0, 0, 0, 0, 17, 0}},
        {"a top only", {12}, {1, 0, 12, 3, 0, 0, 0, 0, 0}},
        {"a one-piece with a top", {11, 12}, {1, 11, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto set = Set(c.before);
        set->ClearWrongClothes();
        EXPECT_EQ(Worn(*set), c.after) << c.what;
    }
}

TEST_F(Outfits, EqualityAndContainment) {
    EXPECT_TRUE(Set({})->Equals(*Set({})));
    EXPECT_FALSE(Set({10})->Equals(*Set({})));
    // Asking for no piece gives false, although the set has empty places.
    EXPECT_FALSE(Set({10})->Contains(nullptr));
    EXPECT_TRUE(Set({10, 12})->Contains(Clothes::GetData(12)));
    // The config names defaults for hair, top, bottoms and one-piece, so a face accessory has none
    // to give.
    EXPECT_FALSE(Clothes::GetDefault(Parts::Accessory_Face));
    EXPECT_TRUE(Clothes::IsDefault(3));
    EXPECT_EQ(Clothes::GetStyleLocale(static_cast<Clothes::StyleType>(5)), -1);
}

TEST_F(Outfits, ARecordMissingFromTheCatalogueLoadsAsTheDefault) {
    Program::Model::Domain::Entity::ClothesSlotEntity record;
    record.sequence = 2;
    // Code 999 has no row, so hair falls back to default 1. Top 12 is known and stays, and the
    // bottoms that the record does not name become default 3.
    record.hair = 999;
    record.top = 12;
    const auto slot = ClothesSlot::CreateSlot(&record);
    EXPECT_EQ(Worn(slot->PartsItem()), (std::vector<int64_t>{1, 0, 12, 3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(slot->Sequence(), 2);
}

TEST_F(Outfits, ACallForAMissingSlotStillAnswers) {
    // Without an answer the screen that asked would keep its busy mark for ever.
    std::vector<ClothesSlot::HttpResult> answers;
    const auto record = [&answers](ClothesSlot::HttpResult result) { answers.push_back(result); };
    // Nothing has filled slot 3 in this test. The answers are compared right after the three calls
    // without waiting, so each callback has to run before its call returns.
    ClothesSlot::HttpClothesList(3, *Set({10, 12, 13}), record);
    ClothesSlot::HttpRename(3, "봄", record);
    ClothesSlot::HttpApply(3, record);
    EXPECT_EQ(answers, std::vector(3, ClothesSlot::HttpResult::EXCEPT));
}

TEST_F(Outfits, RecordsOutsideTheFourPlacesAreLeftOut) {
    using Program::Model::Domain::Entity::ClothesSlotEntity;
    List<Ref<ClothesSlotEntity>> records;
    for (const int sequence : {-1, 2, 4, 7}) {
        auto record = MakeRef<ClothesSlotEntity>();
        record->sequence = sequence;
        record->top = 12;
        // The records outside the places claim to be worn and the one inside does not. If an
        // outside record were taken in, the selected place would give it away.
        record->equip = sequence != 2;
        records.Add(record);
    }
    ClothesSlot::SetClothesSlotList(records);
    // One usable record still yields the full number of places: the others are created and marked
    // as such.
    ASSERT_EQ(ClothesSlot::ClothesSlotList().Count(), ClothesSlot::MaxSlotCount);
    for (int place = 0; place < ClothesSlot::MaxSlotCount; ++place) {
        const Ref<ClothesSlot> slot = ClothesSlot::GetSlot(place);
        ASSERT_TRUE(slot) << place;
        EXPECT_EQ(slot->Sequence(), place);
        EXPECT_EQ(slot->AutoCreated(), place != 2) << place;
    }
    // Only the record of place 2 came in; it is not worn, so the first place is.
    EXPECT_EQ(Worn(ClothesSlot::GetSlot(2)->PartsItem()), (std::vector<int64_t>{1, 0, 12, 3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ClothesSlot::GetSelectedSequence(), 0);
}

TEST_F(Outfits, TheLookTakesEachWornLayerAndTheLastFaceNamed) {
    using Look = Program::Model::Service::Content::CharacterNuvoHelper;
    // The first argument comes back as startSetActiveFalse; an empty set gives no layers and no
    // face.
    const auto empty = Look::CreateLookData(true, *Set({}));
    EXPECT_TRUE(empty.startSetActiveFalse);
    EXPECT_EQ(empty.face, Clothes::FaceType::None);
    for (const auto& part : empty.parts) EXPECT_FALSE(part);

    // Face accessory 16 is at place 6, after one-piece 11 at place 1, so its Angry replaces the
    // Smile. The last line of the test leaves 16 out and gets the Smile.
    const auto look = Look::CreateLookData(false, *Set({1, 11, 16}));
    EXPECT_EQ(look.face, Clothes::FaceType::Angry); // the face accessory's, over the one-piece's
    ASSERT_TRUE(look.parts[0]);
    EXPECT_EQ(look.parts[0]->type, Parts::Hair);
    EXPECT_TRUE(look.parts[0]->back);
    ASSERT_TRUE(look.parts[1]);
    EXPECT_TRUE(look.parts[1]->front);
    EXPECT_FALSE(look.parts[1]->back); // no back picture, yet its place is the row's
    EXPECT_EQ(look.parts[1]->backPos, std::pair(0.f, -11.f));
    EXPECT_EQ(look.parts[1]->frontPos, std::pair(11.f, 0.f));
    EXPECT_FALSE(look.parts[2]);
    EXPECT_EQ(Look::CreateLookData(false, *Set({1, 11})).face, Clothes::FaceType::Smile);
}

TEST_F(Outfits, TheFigureReadsTheCatalogueDefaultsThroughTheHelper) {
    using Look = Program::Model::Service::Content::CharacterNuvoHelper;
    const auto hair = Look::DefaultParts(Parts::Hair);
    ASSERT_TRUE(hair);
    EXPECT_EQ(hair->type, Parts::Hair);
    // Row 1 has a front and a back picture, so both sides of the helper's copy can be compared.
    EXPECT_EQ(hair->front, Clothes::GetData(1)->CdnSpriteFront());
    EXPECT_EQ(hair->back, Clothes::GetData(1)->CdnSpriteBack());
    EXPECT_EQ(Look::DefaultParts(Parts::Onepiece)->type, Parts::Onepiece);
    EXPECT_FALSE(Look::DefaultParts(Parts::Accessory_Face)); // no default there
    // A figure that has gone is not dressed.
    EXPECT_FALSE(Look::ChangeClothes(true, true, true, nullptr, *Set({1, 4})));
}

TEST_F(Outfits, BonusMissionConditionsReadTheBonusMissionOutfit) {
    using Trigger = ClothesSlot::TriggerHelper;
    // The calls with a helper argument read this slot, so the outfit is copied into it first.
    // Piece 11 brings the style and tag 500, piece 16 brings tag 501.
    ClothesSlot::GetBonusMissionSlot()->PartsItem().CopyFrom(*Set({10, 11, 16}));
    // It starts at 7 so that the 0 expected after the call shows that the call wrote to it.
    int32_t helper = 7;
    EXPECT_TRUE(Trigger::EquippedClothes(11, helper));
    EXPECT_EQ(helper, 0);
    EXPECT_FALSE(Trigger::EquippedClothes(12, helper));
    EXPECT_TRUE(Trigger::EquippedClothesHasStyle(static_cast<int32_t>(Clothes::StyleType::DressUp), helper));
    EXPECT_FALSE(Trigger::EquippedClothesHasStyle(static_cast<int32_t>(Clothes::StyleType::Work), helper));
    EXPECT_TRUE(Trigger::EquippedClothesHasHashTag(500, helper)); // a first tag
    EXPECT_TRUE(Trigger::EquippedClothesHasHashTag(501, helper)); // a second one
    EXPECT_FALSE(Trigger::EquippedClothesHasHashTag(502, helper));
    EXPECT_TRUE(Trigger::EquippedClothesNotDefaultParts(static_cast<int32_t>(Parts::Hair), helper));
    EXPECT_FALSE(Trigger::EquippedClothesNotDefaultParts(static_cast<int32_t>(Parts::Top), helper)); // nothing there
    // 42 is no part number and gives false, like an empty place.
    EXPECT_FALSE(Trigger::EquippedClothesNotDefaultParts(42, helper));
    ClothesSlot::GetBonusMissionSlot()->PartsItem().CopyFrom(*Set({1, 4}));
    EXPECT_FALSE(Trigger::EquippedClothesNotDefaultParts(static_cast<int32_t>(Parts::Hair), helper)); // the default

    // Without a slot each logs its own error and answers false.
    EXPECT_FALSE(Trigger::EquippedClothes(int64_t{11}, nullptr));
    EXPECT_FALSE(Trigger::EquippedClothesHasStyle(Clothes::StyleType::DressUp, nullptr));
    EXPECT_FALSE(Trigger::EquippedClothesHasHashTag(int64_t{500}, nullptr));
    EXPECT_FALSE(Trigger::EquippedClothesNotDefaultParts(Parts::Hair, nullptr));
}

}
