#pragma once

#include "net/transport/http_client.h"
#include "runtime/enum_names.h"

namespace Program::Model::Service::Content {

/// What every concert call answers: success, the server's own refusals by their status, or a failure of another kind.
NUVO_ENUM(RadadudirResult, OK = 0, EXCEPT = -1, INVALID_PAST_SEASON = -2, INVALID_GAME_SESSION = -405,
          MISS_MATCH_RANK_CELL_THEME = -407, NOT_CURRENT_SEASON_MUSIC = -1800, NOT_EXISTS_SEASON_STATISTICS = -1801,
          ALREADY_SEASON_OFF = -1802)

/// Lets the concert calls answer the season's refusals themselves; the error policy takes every other one first.
void HandleConcertCodes();

/// A reply's result: success, the season's refusals by their status, with `withPlay` the play's refusals too, and
/// EXCEPT for anything else, a success other than 100 included.
RadadudirResult ConcertResult(const Ref<Core::Web::HttpHandler>& handle, bool withPlay = true);

}
