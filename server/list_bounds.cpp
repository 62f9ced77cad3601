#include "server/list_bounds.h"

#include "server/cell_rules.h"
#include "server/chat/chat_service.h"
#include "server/community/club_rules.h"
#include "server/game_rules.h"
#include "server/stage_book.h"
#include "server/store/wardrobe.h"

namespace Program::Server {

namespace {

/// The game asks for a chapter and the chapters beside it, and never for one twice.
int32_t Chapters(const GameRules& rules) { return rules.stages ? rules.stages->Chapters().Count() : 0; }

/// A fusion takes each cell of the collection once at most.
int32_t Cells(const GameRules& rules) { return rules.cells ? rules.cells->cells.Count() : 0; }

/// One piece of clothing for each body part.
int32_t BodyParts(const GameRules&) { return Wardrobe::BodyParts; }

/// The game's record of a club: its members, and as many applications again (Clubs::Join holds them to that).
int32_t ClubPlayers(const GameRules& rules) { return 2 * ClubRules::Of(rules).maxMembers; }

/// A search's open types and tendencies: each of the three once.
int32_t SearchChoices(const GameRules&) { return 3; }

/// The keys that the game reads are those it writes, and a channel holds no more than so many.
int32_t ChannelKeys(const GameRules&) { return ChatService::MostMetaData; }

constexpr ListBound Bounds[] = {
    {"Stage/getScores", 0, &Chapters},
    {"Stage/getStageStatus", 0, &Chapters},
    {"CellDeck/fusion", 0, &Cells},
    {"Dressroom/equip", 1, &BodyParts},
    {"Community/getMembersStatistics", 0, &ClubPlayers},
    {"Community/search", 7, &SearchChoices},
    {"Community/search", 8, &SearchChoices},
    {"Chat/metadata", std::string_view("keys"), &ChannelKeys},
};

const Json* At(const Json& request, const std::variant<int, std::string_view>& place) {
    if (const int* index = std::get_if<int>(&place)) {
        return request.IsArray() && *index < request.Count() ? &request[*index] : nullptr;
    }
    return request.IsObject() ? request.Find(std::get<std::string_view>(place)) : nullptr;
}

}

std::span<const ListBound> ListBound::All() { return Bounds; }

bool ListBound::IsExceeded(std::string_view call, const Json& request, const GameRules& rules) {
    for (const ListBound& bound : Bounds) {
        if (bound.call != call) continue;
        const Json* list = At(request, bound.place);
        if (list && list->IsArray() && list->Count() > bound.most(rules)) return true;
    }
    return false;
}

}
