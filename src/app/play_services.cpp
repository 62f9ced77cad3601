// The game's answers to what a play asks of it.
#include "app/play_services.h"

#include "features/player/model/tutorial_controller.h"
#include "features/stage/model/play_rules.h"
#include "features/stage/model/stage.h"
#include "runtime/enum_names.h"

namespace Program {

using namespace Model::Service::Content;
using namespace InGame;

namespace {

class GamePlayServices : public Object, public IPlayServices {
public:
    std::optional<AutobalanceValues> FindAutobalance(int32_t failCount, int32_t limitedAutoBalance) override {
        const Ref<Autobalance> row = Autobalance::Find(failCount, limitedAutoBalance);
        if (!row) return std::nullopt;
        return AutobalanceValues{row->TopPerfectIncrease(), row->TopGreateIncrease(), row->BottomPerfectIncrease(),
                                 row->BottomGreateIncrease(), row->MissPenaltyDecrease()};
    }

    void HttpStart(GameModeType mode, int64_t code, StartCallback callback) override {
        if (mode == GameModeType::Normal) {
            StageItem::HttpStart(code, [callback](StageItem::HttpResult result) {
                callback(result == StageItem::HttpResult::OK, EnumName(result));
            });
            return;
        }
        // TODO(season): the streaming and Radadudir modes' start calls; until they exist no such play can start.
        callback(false, "EXCEPT");
    }

    bool IsTutorialCleared(TutorialCode code) override { return TutorialController::IsCleared(code); }
};

}

void OpenPlayServices() { PlayServices::Set(MakeRef<GamePlayServices>()); }
void ClosePlayServices() { PlayServices::Set(nullptr); }

}
