/*
 * Keeps the clothes that players own and the outfits they store by place, in the tables clothes
 * and outfits. The three calls that change an outfit first pass CheckPlace. Equip and SetTitle
 * then make the place's row if it lacks one, while Use demands that it exists. Body parts are
 * handled by index, and PartColumns and EntityPart tie that index to a column and to an entity
 * field, so that reading and writing share one order. Bad input ends in a Refusal, thrown before
 * the outfit is written.
 */
#include "server/store/wardrobe.h"

#include "net/api_code.h"
#include "runtime/text/utf8.h"
#include "server/call.h"
#include "server/community/clubs.h"
#include "server/store/database.h"
#include "server/typed_text.h"
#include "view/validation/unseen_letters.h"

namespace Program::Server::Wardrobe {

namespace {

using Model::Domain::Type::ClothesPartsType;

/// The outfit's column of each body part, in the order of ClothesPartsType. Fixed texts, never anything a call sent.
constexpr const char* PartColumns[] = {"hair",           "onepiece",       "top",           "bottom",
                                       "accessory_body", "accessory_hand", "accessory_face", "fullset"};
constexpr int PartCount = static_cast<int>(std::size(PartColumns));
// A part added to the columns alone, or to BodyParts alone, stops the build here.
static_assert(PartCount == BodyParts);

// The order must be that of PartColumns, and the compiler can't tell: two fields swapped would
// show one part's clothes on another. The index is not checked, so it must lie in 0 to PartCount -
// 1. The pointer lives as long as the slot.
std::optional<int64_t>* EntityPart(Entity::ClothesSlotEntity& slot, int part) {
    std::optional<int64_t>* parts[] = {&slot.hair,          &slot.onepiece,      &slot.top,           &slot.bottom,
                                       &slot.accessoryBody, &slot.accessoryHand, &slot.accessoryFace, &slot.fullset};
    return parts[part];
}

// Places count from 0, so a player whose max_coordi is 3 has places 0, 1 and 2. A place outside
// the fixed range is a bad request whoever asks, and is refused before the store is read; one
// within it but past the player's own allowance gets a code of its own.
void CheckPlace(Database& database, int64_t player, int32_t place) {
    if (place < 0 || place >= MaxPlaces) throw Refusal(ApiCode::BAD_REQUEST, "no outfit place " + std::to_string(place));
    Statement allowed = database.Prepare("SELECT max_coordi FROM users WHERE id = ?");
    if (!allowed.Bind(1, player).Step()) throw Refusal(ApiCode::NOT_EXISTS_USER);
    if (place >= allowed.Integer(0)) throw Refusal(ApiCode::MAX_COORDI_BOOK_REACHED);
}

// ReadOutfit reads by position, so a column added here must go after these or shift its numbers
// too.
std::string OutfitColumns() {
    std::string columns = "sequence, title, equip";
    for (const char* column : PartColumns) columns += std::string(", ") + column;
    return columns;
}

Ref<Entity::ClothesSlotEntity> ReadOutfit(const Statement& row) {
    const auto slot = MakeRef<Entity::ClothesSlotEntity>();
    slot->sequence = row.Integer32(0);
    // A place made without a title, or whose title was cleared, has none: the client shows its numbered name.
    if (std::string title = row.Text(1); !title.empty()) slot->title = std::move(title);
    slot->equip = row.Integer(2) != 0;
    // The parts follow the three leading columns: hair is column 3 and fullset column 10. A NULL
    // becomes an empty optional, nothing worn there.
    for (int part = 0; part < PartCount; ++part) *EntityPart(*slot, part) = row.OptionalInteger(3 + part);
    return slot;
}

/// Makes the record of that place when there is none, with no clothes and no title.
void EnsureOutfit(Database& database, int64_t player, int32_t place) {
    // A row that is there already is left as it is, so a title set first survives a later change
    // of clothes, and the other way round. A new row starts with equip 0: storing an outfit does
    // not put it on.
    database.Prepare("INSERT OR IGNORE INTO outfits (user_id, sequence) VALUES (?, ?)")
        .BindAll(player, int64_t{place})
        .Run();
}

}

// Giving clothes twice is harmless: the table holds a player's clothes once, so the second insert
// is ignored and the first created_at stays.
int64_t Give(Database& database, const GameRules& rules, int64_t player, int64_t clothesId, int64_t nowMs) {
    if (!rules.clothes.ContainsKey(clothesId)) throw Refusal(ApiCode::NOT_EXISTS_CLOTHES);
    database.Prepare("INSERT OR IGNORE INTO clothes (user_id, clothes_id, created_at) VALUES (?, ?, ?)")
        .BindAll(player, clothesId, nowMs)
        .Run();
    // The id is looked up rather than taken from the last insert, which an ignored insert would
    // not have set.
    Statement owned = database.Prepare("SELECT id FROM clothes WHERE user_id = ? AND clothes_id = ?");
    owned.BindAll(player, clothesId).Step();
    return owned.Integer(0);
}

bool Owns(Database& database, int64_t player, int64_t clothesId) {
    return database.Prepare("SELECT 1 FROM clothes WHERE user_id = ? AND clothes_id = ?").BindAll(player, clothesId).Step();
}

void GiveDefaults(Database& database, const GameRules& rules, int64_t player, int64_t nowMs) {
    for (const int64_t code : rules.defaultClothes) {
        // A default that the rules lack is skipped, since Give would throw and the player would
        // get none of the rest.
        if (rules.clothes.ContainsKey(code)) Give(database, rules, player, code, nowMs);
    }
}

List<Ref<Entity::ClothesEntity>> Owned(Database& database, int64_t player) {
    List<Ref<Entity::ClothesEntity>> owned;
    Statement rows = database.Prepare("SELECT id, clothes_id, created_at FROM clothes WHERE user_id = ? ORDER BY id");
    rows.Bind(1, player);
    while (rows.Step()) {
        const auto record = MakeRef<Entity::ClothesEntity>();
        record->objectId = rows.Integer(0);
        record->clothesId = rows.Integer(1);
        record->createdAt = rows.Integer(2);
        owned.Add(record);
    }
    return owned;
}

List<Ref<Entity::ClothesSlotEntity>> Outfits(Database& database, int64_t player) {
    List<Ref<Entity::ClothesSlotEntity>> outfits;
    Statement rows =
        database.Prepare("SELECT " + OutfitColumns() + " FROM outfits WHERE user_id = ? ORDER BY sequence");
    rows.Bind(1, player);
    while (rows.Step()) outfits.Add(ReadOutfit(rows));
    return outfits;
}

// Replaces the whole outfit of the place, not just the parts named: an empty list undresses it.
// The whole list is checked before the first write.
Ref<Entity::ClothesSlotEntity> Equip(Database& database, const GameRules& rules, int64_t player, int32_t place,
                                     const List<int64_t>& clothesIds) {
    CheckPlace(database, player, place);
    std::array<std::optional<int64_t>, PartCount> parts;
    for (const int64_t code : clothesIds) {
        const auto clothes = rules.clothes.GetOrDefault(code);
        // No community id, or a negative one, makes them ordinary clothes, which the player must
        // own.
        const bool clubs = clothes && clothes->communityId && *clothes->communityId >= 0;
        // A club's clothes are for its members, who hold them by belonging; other clothes are bought or given.
        if (!clothes || (!clubs && !Owns(database, player, code))) throw Refusal(ApiCode::NOT_EXISTS_CLOTHES);
        if (clubs) {
            const auto membership = Clubs::MembershipOf(database, player);
            // Having a membership record is not enough: its grade must reach Member, and its club
            // must be the one the clothes belong to.
            if (!membership || membership->grade < Clubs::Grade::Member ||
                membership->community != *clothes->communityId) {
                throw Refusal(ApiCode::Community::PERMISSION_DENIED);
            }
        }
        const int part = static_cast<int>(clothes->type);
        // The range is tested before the index is used. A part already filled is refused, so the
        // same code sent twice fails as well.
        if (part < 0 || part >= PartCount || parts[part]) {
            throw Refusal(ApiCode::BAD_REQUEST, "two clothes for one body part, or none");
        }
        parts[part] = code;
    }
    EnsureOutfit(database, player, place);
    std::string assignments;
    for (const char* column : PartColumns) assignments += std::string(assignments.empty() ? "" : ", ") + column + " = ?";
    Statement update = database.Prepare("UPDATE outfits SET " + assignments + " WHERE user_id = ? AND sequence = ?");
    // Parameters count from 1, so part 0 is the first, the player the ninth and the place the
    // tenth. A part that the list left out is bound empty and clears what was worn there.
    for (int part = 0; part < PartCount; ++part) update.Bind(part + 1, parts[part]);
    update.Bind(PartCount + 1, player).Bind(PartCount + 2, int64_t{place}).Run();

    // Read back from the store, so that the answer carries the title and the equip mark, which
    // this call leaves alone.
    Statement row = database.Prepare("SELECT " + OutfitColumns() + " FROM outfits WHERE user_id = ? AND sequence = ?");
    row.BindAll(player, int64_t{place}).Step();
    return ReadOutfit(row);
}

void SetTitle(Database& database, int64_t player, int32_t place, const std::string& title) {
    // The length is counted in UTF-16 units, so a character outside the basic plane, such as most
    // emoji, counts as two.
    CheckPlace(database, player, place);
    // Other players read the title on the outfit's card, so it keeps to the rules of the names they see.
    if (Utf16Length(title) > Entity::ClothesSlotEntity::LongestTitle) {
        throw Refusal(ApiCode::BAD_REQUEST, "a title longer than the dress room takes");
    }
    if (TypedText::HasHiddenCharacters(title, TypedText::Lines::Refused) || Presents::Helper::HasUnseenLetters(title)) {
        throw Refusal(ApiCode::BAD_REQUEST, "a title with hidden characters");
    }
    EnsureOutfit(database, player, place);
    database.Prepare("UPDATE outfits SET title = ? WHERE user_id = ? AND sequence = ?")
        .BindAll(title, player, int64_t{place})
        .Run();
}

void Use(Database& database, int64_t player, int32_t place) {
    CheckPlace(database, player, place);
    // Without this check, a place with no row would match nothing below and leave the player with
    // no outfit in use.
    if (!database.Prepare("SELECT 1 FROM outfits WHERE user_id = ? AND sequence = ?").BindAll(player, int64_t{place}).Step()) {
        throw Refusal(ApiCode::BAD_REQUEST, "no outfit stored at " + std::to_string(place));
    }
    // The comparison gives 1 for the chosen place and 0 for the others, so one statement moves the
    // mark and no two outfits hold it.
    database.Prepare("UPDATE outfits SET equip = (sequence = ?) WHERE user_id = ?").BindAll(int64_t{place}, player).Run();
}

}
