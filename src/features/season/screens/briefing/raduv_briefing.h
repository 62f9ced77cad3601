#pragma once

#include "core/events/global_event_manager.h"
#include "features/season/screens/briefing/briefing_views.h"
#include "features/season/screens/page/raduv_page_base.h"
#include "play/session/game_start_data.h"

namespace Program::Presents::Helper {
class CellEquip;
}

namespace Program::Presents::RaduvPage {

/// The screen before a play of the picked song: the song and its preview, the player's place and points, the
/// difficulty, the deck, the reward list, the fan ranking and the point explanation, and the start.
class Briefing : public Base {
public:
    using BriefingPage = View::Content::Raduv::BriefingPage;

    Briefing() : Base("Briefing") {}

    using Base::Init;
    bool Init(const Handle<Engine::Node>& root, const Ref<Engine::Template>& viewTemplate,
              ChangeStateFunc changeStateFunc) override;
    void Release() override;
    void Show() override;
    void Hide() override;
    void OnBack() override;

    /// After a won play the player's song rank is fetched before the briefing is left.
    static void SetNeedRefreshMyMusicRank() { needRefreshMyMusicRank = true; }
    static bool NeedRefreshMyMusicRank() { return needRefreshMyMusicRank; }
    /// The play's rules at the chosen difficulty; none without a season or the sheets' rows.
    static Ref<InGame::PlayGameInfo> CreateGameInfoData();
    /// "-" for no place or no points yet, else the place in the day's text.
    static View::UILocale::Data RankLocale(double rank, int32_t point);

    const Handle<BriefingPage>& GetPage() const { return page; }
    bool GoingIngame() const { return goingIngame; }

private:
    void BindEvents();
    void OnTouchStart();
    void GotoIngame();
    void SelectDifficult(int32_t difficult);
    void PlayPreview();
    void FunctionRefreshBGM(const Core::EventValues& values);

    static inline bool needRefreshMyMusicRank = false;
    Handle<BriefingPage> page;
    Ref<Helper::CellEquip> equip;
    bool goingIngame = false;
};

}
