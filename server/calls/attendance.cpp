/*
 * Passes the calls of "Attendance" to the store of the same name, with the time taken from the
 * call and not from an argument of the client.
 */
#include "server/call.h"
#include "server/remote_class.h"
#include "server/store/attendance.h"

namespace Program::Server {

namespace {

using Access = RemoteMethod::Access;

Json GetBoard(Call& call) {
    const auto board = Attendance::Board(call.Store(), call.Rules(), call.Player(), call.NowMs());
    // Without a board the reply is a default Json value, and the null result is never converted.
    return board ? Json(board) : Json();
}

Json Attend(Call& call) {
    Attendance::Attend(call.Store(), call.Rules(), call.Player(), call.NowMs());
    return {};
}

const RemoteClass attendance("Attendance", {
                                               {"getBoard", Access::Player, &GetBoard},
                                               {"attend", Access::Player, &Attend},
                                           });

}

}
