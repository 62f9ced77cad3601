/*
 * Sends the two attendance calls, neither with arguments; only GetBoard names a parser, because
 * only its callback expects an entity.
 */
#include "net/api/attendance_api.h"

namespace Program::Model::Service::Api::Http::Attendance {

constexpr std::string_view Class = "Attendance";

Ref<Handler> Attend(Callback callback) { return Send(Class, "attend", {}, callback); }

Ref<Handler> GetBoard(ObjectCallback<Entity::AttendanceEntity> callback) {
    return Send(Class, "getBoard", {}, callback, &Command::OnResponseObject<Entity::AttendanceEntity>);
}

}
