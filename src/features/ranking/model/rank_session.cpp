/*
 * Holds the state of the running ranked match in one singleton and settles who the opponent is.
 * `SetSession` stores the server's record and, when it names no opponent, draws a ghost and copies
 * its details in; otherwise `SetDetail` supplies them from the profile, which it checks against
 * that record, so it has to come second. Once an opponent or ghost is set, further records leave
 * it alone until `Clear`, which must therefore run between matches.
 */
#include "features/ranking/model/rank_session.h"

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/data/model.h"
#include "features/dressroom/model/clothes.h"
#include "features/dressroom/model/clothes_slot.h"
#include "features/player/model/user_item.h"
#include "features/ranking/model/rank.h"
#include "features/stage/model/music.h"
#include "foundation/system_extension.h"
#include "net/except_handler.h"

namespace Program::Model::Service::Content {

using Domain::Asset::GhostUserData;
using Domain::Type::AnalystClientErrorCode;
using Domain::Type::MatchResultType;
namespace ConfigCode = Domain::Code::ConfigCode;

GhostUser::GhostUser(Ref<Domain::Asset::GhostUserData> row) : assetModel(std::move(row)) {
    // Without the clothes there is nothing to dress the ghost in.
    if (!assetModel || !Clothes::IsOpened()) return;
    using PartsType = Content::ClothesSlot::PartsType;
    clothesSlot = Content::ClothesSlot::CreateDefaultSlot();
    Content::ClothesSlot::PartsItems& parts = clothesSlot->PartsItem();
    const std::pair<PartsType, std::optional<int64_t>> pieces[] = {
        {PartsType::Hair, assetModel->hair},
        {PartsType::Top, assetModel->top},
        {PartsType::Bottoms, assetModel->bottom},
        {PartsType::Accessory_Body, assetModel->accessoryBody},
        {PartsType::Accessory_Hand, assetModel->accessoryHand},
        {PartsType::Accessory_Face, assetModel->accessoryFace},
        {PartsType::Onepiece, assetModel->onepiece},
        {PartsType::Fullset, assetModel->fullset},
    };
    for (const auto& [part, code] : pieces)
        parts.Set(part, code ? Clothes::GetData(*code) : nullptr);
    // Runs after the loop, since pieces can be judged against each other only when all of them are
    // in.
    parts.ClearWrongClothes();
}

void GhostUser::Dispose() {
    assetModel = nullptr;
    clothesSlot = nullptr;
}

Ref<GhostUser> GhostUser::GetData() { return Singleton().Draw(); }
Ref<GhostUser> GhostUser::GetData(int64_t code) { return Singleton().ContentsSortMapBase::GetData(code); }

Ref<GhostUser> GhostUser::Service::Draw() {
    const int count = DataCount();
    if (count == 0) return nullptr;
    // The last index starts at -1, so the first draw takes any ghost. After index 2 of 3, another
    // 2 is redrawn until 0 or 1 comes up; the check on the count keeps a single ghost from being
    // redrawn without end.
    int64_t index = Extension::SystemExtension::RandomRange(0, count);
    while (count > 1 && index == prevGhostIndex) index = Extension::SystemExtension::RandomRange(0, count);
    prevGhostIndex = index;
    return GetDataAtIndex(static_cast<int>(index));
}

void GhostUser::Service::OpenSingleton() {
    InitContents();
    for (const Ref<GhostUserData>& row : MVC::Model<int64_t, GhostUserData>::Values()) {
        if (row) CheckAddData(row->code, [&row] { return MakeRef<GhostUser>(row); });
    }
}

// Gives -1 both without a session and for a session that names no opponent, as in a match against
// a ghost.
int64_t RankSession::OpponentUserObjectId() {
    const Ref<Session>& session = Singleton().session;
    return session ? session->opponentUserObjectId.value_or(-1) : -1;
}

int64_t RankSession::OpponentScore() {
    const Ref<Session>& session = Singleton().session;
    return session ? session->opponentScore.value_or(-1) : -1;
}

MatchResultType RankSession::Result() {
    const Ref<Session>& session = Singleton().session;
    return session ? session->result.value_or(MatchResultType::None) : MatchResultType::None;
}

void RankSession::SetSession(const Ref<Session>& entity) {
    RankSession& self = Singleton();
    self.session = entity;
    // A null entity drops only the record; the song, the opponent and the avoid flag keep their
    // values.
    if (!entity) return;
    self.music = Content::Music::IsOpened() ? Content::Music::GetData(entity->musicId) : nullptr;
    // Read before the result is replaced below. The replacement is written into the entity itself,
    // so other holders of it no longer see AVOID.
    self.isAvoid = entity->result == MatchResultType::AVOID;
    if (self.isAvoid) {
        const int64_t mine = entity->score;
        // A missing score counts as -1, so even a score of 0 wins: 0 > -1.
        const int64_t theirs = entity->opponentScore.value_or(-1);
        entity->result = mine > theirs ? MatchResultType::WIN : mine == theirs ? MatchResultType::DRAW
                                                                               : MatchResultType::LOSE;
    }
    if (self.opponent || self.ghostId != -1) return;
    if (entity->opponentUserObjectId) return; // the briefing fetches the profile for SetDetail
    const Ref<GhostUser> ghost = GhostUser::IsOpened() ? GhostUser::GetData() : nullptr;
    const Ref<Rank> record = Rank::OnGoingData();
    // Both checks come before the first opponent field is written, so after a failure `ghostId` is
    // still -1 and the next record tries a ghost again.
    if (!ghost) return Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::RankSession_SetSession_Ghost_Null);
    if (!record) return Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::RankSession_SetSession_Rank_Null);
    self.ghostId = ghost->Code();
    // Without an adjusted grade in the record, the ghost takes the player's own grade.
    self.currentGrade = entity->adjustGrade.value_or(record->Grade());
    self.nickname = Locale::IsOpened() ? Locale::Get(ghost->Nickname(), "") : std::string();
    self.clothesSlot = ghost->ClothesSlot();
    self.cells.Clear();
    for (const int64_t key : {ConfigCode::DEFAULT_CELL_DECK_SLOT_1, ConfigCode::DEFAULT_CELL_DECK_SLOT_2,
                              ConfigCode::DEFAULT_CELL_DECK_SLOT_3, ConfigCode::DEFAULT_CELL_DECK_SLOT_4}) {
        self.cells.Add(UserItem::CreateCellItem(Config::GetLong(key, std::numeric_limits<int64_t>::min())));
    }
}

void RankSession::SetDetail(const Ref<UserItem>& user) {
    if (!user) return Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::RankSession_SetDetail_User_Null);
    // Without a session the expected id is -1, so a profile that arrives after `Clear` is refused
    // here, before it changes anything.
    if (user->UserID() != OpponentUserObjectId()) {
        return Core::ExceptHandler::SystemExcept(AnalystClientErrorCode::RankSession_SetDetail_User_Invalid,
                                                 true, user->UserID(), OpponentUserObjectId());
    }
    RankSession& self = Singleton();
    // This also keeps a later `SetSession` from drawing a ghost; `ghostId` stays -1 for a named
    // opponent.
    self.opponent = user;
    self.currentGrade = user->Ranking().Grade();
    self.nickname = user->NickName();
    self.clothesSlot = user->Coordi();
    self.cells = user->Cells();
}

// Emptying both `opponent` and `ghostId` is what lets the next `SetSession` choose anew. The index
// of the last ghost lives in the ghost service and outlasts this, so the next match does not
// repeat it while there are others.
void RankSession::Clear() {
    RankSession& self = Singleton();
    self.session = nullptr;
    self.music = nullptr;
    self.clothesSlot = nullptr;
    self.opponent = nullptr;
    self.cells.Clear();
    self.ghostId = -1;
    self.nickname.clear();
    self.isExhausted = false;
    self.isAvoid = false;
}

}
