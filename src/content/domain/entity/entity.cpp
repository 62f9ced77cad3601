/*
 * Builds a record's indented JSON text with one value masked.
 */
#include "content/domain/entity/entity.h"

namespace Program::Model::Domain::Entity {

std::string Entity::ToStringHiding(std::string_view secretKey) const {
    // The mask goes into this separate Json, so the record keeps its real value.
    Json json = ToJson();
    json.Set(secretKey, "***");
    return json.ToIndentedString();
}

}
