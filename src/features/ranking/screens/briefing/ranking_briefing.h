#pragma once

#include "content/domain/type/analyst_client_error_code.h"
#include "core/events/global_event_manager.h"
#include "core/pages/contents_present.h"
#include "features/ranking/screens/briefing/ranking_briefing_view.h"

namespace Program::Model::Service::Content {
class ClothesSlot;
class UserItem;
}

namespace Program::Presents::Helper {
class CellEquip;
}

namespace Program::View::Content::Character {
class CharacterNuvoView;
}

namespace Program::Presents {

/// Where a ranked match is prepared, found and handed to play: the mode, the grade and the songs; a rank ticket
/// spent, the song roulette, the face-off with the opponent, then play.
class RankingBriefing : public Core::ContentsPresent<View::Content::Ranking::RankingBriefingView> {
public:
    enum class State { Briefing, Ready, GameStart, Back };
    enum PlayState : int32_t {
        Call_Start = 1,
        Call_Detail = 2,
        Profile_Mine = 4,
        Profile_Opponent = 8,
        Play_Roulette = 16,
        Last_Check = 32,
        Play_Match = 64,
        Match = 127,
    };
    struct OpenArg {
        State openState = State::Briefing;
    };

    State CurrentState() const { return static_cast<State>(GetState()); }
    bool HasState(int32_t mask) const { return (currentState & mask) == mask; }
    bool IsDirecting() const { return static_cast<bool>(direct); }

protected:
    void OnOpen(const Any& openArg) override;
    void OnUpdate() override;
    void OnBack() override;
    void OnClose(const Core::PresentType& nextPresent) override;

private:
    using CharacterNuvoView = View::Content::Character::CharacterNuvoView;

    void AddState(int32_t mask) { currentState |= mask; }
    void InitBriefing();
    /// The roulette's slots, one for each song of the balance in its order.
    void InitMusicView();
    void InitInventory();
    List<std::optional<View::Content::Ranking::Briefing::MusicSlotView::ViewData>> CreateMusicDatas() const;
    void ShowMusicListPop();
    void SetStateBriefing();
    void SetStateReady();
    void SetStateBack();
    Task PlayDirect();
    /// Stops the match direction, and gives back the touch block that it held.
    void StopDirect();
    void BlockTouches(bool block);
    void CallStart();
    void CallGetUserDetail(int64_t userId);
    void SetGhostMatchData();
    void SetOpponentMatchData(const Ref<Model::Service::Content::UserItem>& user);
    void SetMyProfile();
    bool SetClothesWearing(const Ref<Model::Service::Content::ClothesSlot>& slot, const Handle<CharacterNuvoView>& nuvo);
    static void SetRandomFace(const Handle<CharacterNuvoView>& nuvo);
    void SetReadyMusic();
    void SetPreListeningMusic();
    void SetMatchMusic();
    void StartInGame2();
    void UpdateRank(const Core::EventValues& = {});
    void ShowGiveUpPopView(bool isBack);
    void CallForceLose(bool isBack);
    void GoToDressroom();
    void OnTouchSelectASong();
    /// Tells the player when a song that the match may draw cannot be played.
    bool CanPlayEverySong();
    void OnTouchMatch();
    void OnTouchGrade();
    void OnTouchMusicInfo();
    void OnGoToDressroom(const Core::EventValues&);
    void OnCellMixHide(const Core::EventValues&);
    void SystemExcept(Model::Domain::Type::AnalystClientErrorCode code, const Any& value = {});
    void ShowThemeToast();
    void LeaveForLobby();

    Ref<Helper::CellEquip> equip;
    bool showUpdateRankOnce = false;
    int32_t currentState = 0;
    TaskHandle direct;
    bool holdsTouchBlock = false;
};

}
