/*
 * One flag per tutorial is kept here, indexed by its code. Open must come first, as it sizes the
 * list; UpdateAllStatus then loads the flags from the account, and SetCleared raises one at once
 * and reports it to the server. The all-clear mark is recomputed after a load or a successful
 * report.
 */
#include "features/player/model/tutorial_controller.h"

#include "core/analytics/analyst.h"
#include "features/player/model/account.h"
#include "features/player/model/user_item.h"
#include "net/api/account_api.h"
#include "net/except_handler.h"

namespace Program::Model::Service::Content {

namespace {

constexpr int Count = static_cast<int>(Domain::Type::TutorialCode::EnumSize);
// The forced tutorials are the codes from 0 up to and including TROPHY_REWARD, so their order in
// the enum matters.
constexpr int Forced = static_cast<int>(Domain::Type::TutorialCode::TROPHY_REWARD) + 1;

}

void TutorialController::Open() {
    if (isOpened) return;
    isOpened = true;
    isAllClear = false;
    statuses = List<bool>();
    for (int index = 0; index < Count; ++index) statuses.Add(false);
}

void TutorialController::Close() {
    if (!isOpened) return;
    isOpened = false;
    statuses.Clear();
}

void TutorialController::UpdateAllStatus() {
    if (!isOpened || !UserItem::IsOpened() || !UserItem::GetMyData()) return;
    const int32_t mask = Account::TutorialStatus();
    // A mask of 5 marks tutorials 0 and 2 as done. Flags that the mask lacks are lowered again.
    for (int index = 0; index < Count; ++index) statuses[index] = (mask & (int32_t{1} << index)) != 0;
    RefreshAllClear();
}

int TutorialController::Index(TutorialCode code) {
    const int index = static_cast<int>(code);
    if (!isOpened) throw InvalidOperationException("TUTORIAL:NOT_OPENED");
    if (index < 0 || index >= Count) throw ArgumentOutOfRangeException("No tutorial " + std::to_string(index));
    return index;
}

bool TutorialController::IsCleared(TutorialCode code) { return statuses[Index(code)]; }

void TutorialController::SetCleared(TutorialCode code) {
    const int index = Index(code);
    if (statuses[index]) return;
    statuses[index] = true;
    Core::ExceptHandler::ClearHandledApiCodes();
    Api::Http::Account::SetTutorialStep(code, [code](Ref<HttpClient::Handler> handle) {
        // The reply can come after Close has emptied the list, which RefreshAllClear would then
        // index.
        if (handle->Status() != ApiCode::SUCCESS || !isOpened) return;
        RefreshAllClear();
        Implement::Analyst::Tutorial(code);
    });
}

bool TutorialController::IsAllClearedForcedTutorials() {
    for (int index = 0; index < Forced; ++index) {
        // This lookup bypasses Index, which would throw while closed.
        if (!statuses.GetOrDefault(index)) return false;
    }
    return true;
}

void TutorialController::RefreshAllClear() {
    isAllClear = false;
    for (int index = 0; index < Count; ++index) {
        if (!statuses[index]) return;
    }
    isAllClear = true;
}

}
