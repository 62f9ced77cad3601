/*
 * Sorts the replies to concert calls into outcomes that the caller handles and plain failures.
 * HandleConcertCodes has to run before a request goes out; ConcertResult then reads the status of
 * its reply.
 */
#include "features/season/model/radadudir_result.h"

#include "net/api_code.h"
#include "net/except_handler.h"

namespace Program::Model::Service::Content {

void HandleConcertCodes() {
    // The set is cleared first so that codes registered for an earlier call do not stay in force.
    Core::ExceptHandler::ClearHandledApiCodes();
    for (const int32_t code :
         {ApiCode::NOT_CURRENT_SEASON_MUSIC, ApiCode::NOT_EXISTS_SEASON_STATISTICS, ApiCode::ALREADY_SEASON_OFF}) {
        Core::ExceptHandler::SetHandledApiCode(code);
    }
}

RadadudirResult ConcertResult(const Ref<Core::Web::HttpHandler>& handle, bool withPlay) {
    if (!handle) return RadadudirResult::EXCEPT;
    switch (const int32_t status = handle->Status()) {
        case ApiCode::SUCCESS: return RadadudirResult::OK;
        case ApiCode::ALREADY_SEASON_OFF:
        case ApiCode::NOT_EXISTS_SEASON_STATISTICS:
        // The cast relies on the enum giving each refusal the same number as its API code.
        case ApiCode::NOT_CURRENT_SEASON_MUSIC: return static_cast<RadadudirResult>(status);
        case ApiCode::MISS_MATCH_RANK_CELL_THEME:
        case ApiCode::INVALID_GAME_SESSION:
            return withPlay ? static_cast<RadadudirResult>(status) : RadadudirResult::EXCEPT;
        default: return RadadudirResult::EXCEPT;
    }
}

}
