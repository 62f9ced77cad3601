#pragma once

#include "runtime/json/record.h"

/// The records of the server's replies. An `objectId` is the server's id of one instance, an id named after a sheet is
/// the code of a row, and times are milliseconds from TimeExtension's epoch.
namespace Program::Model::Domain::Entity {

struct Entity : Record {
protected:
    /// The text form with a secret masked, since text forms end up in the log.
    std::string ToStringHiding(std::string_view secretKey) const;
};

struct IdentifiableEntity : Entity {
    int64_t objectId = 0;

    RECORD(Entity, FIELD_REQUIRED(objectId))
};

}
