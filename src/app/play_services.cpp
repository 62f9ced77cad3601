// The game's answers to what a play asks of it.
#include "app/play_services.h"

#include "features/player/model/tutorial_controller.h"
#include "features/ranking/model/rank.h"
#include "features/season/model/radadudir.h"
#include "features/season/model/raduv.h"
#include "features/stage/model/play_rules.h"
#include "features/stage/model/stage.h"
#include "runtime/enum_names.h"

namespace Program {

using namespace Model::Service::Content;
using namespace InGame;

namespace {

/// A mode's answer as the play takes it: whether it is OK, and the name of the refusal.
template <class Result>
Delegate<void(Result)> Answer(IPlayServices::StartCallback callback) {
    return [callback](Result result) { callback(result == Result::OK, EnumName(result)); };
}

class GamePlayServices : public Object, public IPlayServices {
public:
    std::optional<AutobalanceValues> FindAutobalance(int32_t failCount, int32_t limitedAutoBalance) override {
        const Ref<Autobalance> row = Autobalance::Find(failCount, limitedAutoBalance);
        if (!row) return std::nullopt;
        return AutobalanceValues{row->TopPerfectIncrease(), row->TopGreateIncrease(), row->BottomPerfectIncrease(),
                                 row->BottomGreateIncrease(), row->MissPenaltyDecrease()};
    }

    void HttpStart(GameModeType mode, int64_t code, int64_t musicCode, StartCallback callback) override {
        switch (mode) {
            case GameModeType::Normal:
                StageItem::HttpStart(code, Answer<StageItem::HttpResult>(callback));
                return;
            case GameModeType::Streaming: Raduv::HttpStart(Answer<Raduv::HttpResult>(callback)); return;
            case GameModeType::Radadudir:
                Radadudir::HttpStart(musicCode, Answer<Radadudir::HttpResult>(callback));
                return;
            default: callback(false, "EXCEPT");
        }
    }

    bool IsTutorialCleared(TutorialCode code) override { return TutorialController::IsCleared(code); }

    void GiveUpStart(GameModeType mode, Delegate<void(bool lost)> done) override {
        if (mode != GameModeType::Rank || !Rank::IsOpened()) return done(false);
        // Whatever the server answers, the match is not the player's to play any more: the sign-in's own forced
        // loss finds nothing left to send.
        Rank::HttpForceLose([done](Rank::HttpResult result) { done(result == Rank::HttpResult::OK); });
    }
};

}

void OpenPlayServices() { PlayServices::Set(MakeRef<GamePlayServices>()); }
void ClosePlayServices() { PlayServices::Set(nullptr); }

}
