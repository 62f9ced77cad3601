/*
 * Declares one call that attends and one that fetches the board as an entity.
 */
#pragma once

#include "content/domain/entity/mission_entities.h"
#include "net/api/remote_call.h"

/// The attendance board.
namespace Program::Model::Service::Api::Http::Attendance {

Ref<Handler> Attend(Callback callback);
Ref<Handler> GetBoard(ObjectCallback<Entity::AttendanceEntity> callback);

}
