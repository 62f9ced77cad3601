#pragma once

#include "content/domain/asset/rank_data.h"
#include "content/domain/entity/cell_entities.h"
#include "content/domain/entity/rank_entities.h"
#include "core/services/contents_containers.h"
#include "core/services/contents_singleton.h"

namespace Program::Model::Service::Content {

class CellItem;
class ClothesSlot;
class Music;
class UserItem;

/// A made-up opponent, met when the server names no player.
class GhostUser : public Core::ContentsSingleton<GhostUser> {
    friend InternalSingleton;
    class Service;

public:
    /// Dresses the ghost in the row's clothes, without the pieces that cannot be worn together.
    explicit GhostUser(Ref<Domain::Asset::GhostUserData> row);

    /// A random ghost, never the one drawn last while there are others; none for an empty table.
    static Ref<GhostUser> GetData();
    static Ref<GhostUser> GetData(int64_t code);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    Domain::TextId Nickname() const { return assetModel ? assetModel->nickname : -1; }
    const Ref<Domain::Asset::GhostUserData>& AssetModel() const { return assetModel; }
    const Ref<Content::ClothesSlot>& ClothesSlot() const { return clothesSlot; }
    void Dispose();

private:
    Ref<Domain::Asset::GhostUserData> assetModel;
    Ref<Content::ClothesSlot> clothesSlot;
};

class GhostUser::Service : public Core::ISingleton, public Core::ContentsSortMapBase<int64_t, GhostUser> {
public:
    int64_t prevGhostIndex = -1;
    Ref<GhostUser> Draw();

private:
    void OpenSingleton() override;
    void CloseSingleton() override { Dispose(); }
    bool SortComparison(const GhostUser&, const GhostUser&) const override { return false; }
};

/// The ranked match that runs: the server's record of it and who the opponent is.
class RankSession : public Core::ContentsSingleton<RankSession> {
    friend InternalSingleton;

public:
    using Session = Domain::Entity::RankGameSessionEntity;

    static const Ref<Session>& GetSession() { return Singleton().session; }
    static int64_t MusicId() { return Singleton().session ? Singleton().session->musicId : -1; }
    static int32_t Score() { return Singleton().session ? Singleton().session->score : -1; }
    static int64_t BalanceId() { return Singleton().session ? Singleton().session->balanceId : -1; }
    static int64_t OpponentUserObjectId();
    static int64_t GhostId() { return Singleton().ghostId; }
    static int64_t OpponentScore();
    static Domain::Type::MatchResultType Result();
    static const std::string& Nickname() { return Singleton().nickname; }
    static int32_t CurrentGrade() { return Singleton().currentGrade; }
    static const List<Ref<CellItem>>& Cells() { return Singleton().cells; }
    static const Ref<UserItem>& Opponent() { return Singleton().opponent; }
    /// The song of the match; none when the song table lacks it.
    static const Ref<Content::Music>& Music() { return Singleton().music; }
    /// What the opponent wears: the ghost's outfit or the profile's.
    static const Ref<Content::ClothesSlot>& ClothesSlot() { return Singleton().clothesSlot; }
    static bool IsExhausted() { return Singleton().isExhausted; }
    static bool IsAvoid() { return Singleton().isAvoid; }

    /// Takes the start or the completion reply; an avoided match gets the result of the two scores.
    static void SetSession(const Ref<Session>& entity);
    /// Takes the named opponent's profile.
    static void SetDetail(const Ref<UserItem>& user);
    static void SetExhausted() { Singleton().isExhausted = true; }
    /// The opponent's grade stays.
    static void Clear();

private:
    Ref<Session> session;
    Ref<Content::Music> music;
    Ref<UserItem> opponent;
    int64_t ghostId = -1;
    int32_t currentGrade = -1;
    std::string nickname;
    Ref<Content::ClothesSlot> clothesSlot;
    List<Ref<CellItem>> cells;
    bool isExhausted = false;
    bool isAvoid = false;
};

}
