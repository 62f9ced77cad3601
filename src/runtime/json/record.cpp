/*
 * Moves records to and from JSON by way of the field list that each record builds on request.
 * ReadJson walks the object's members and looks up a field for each, then checks the required
 * fields and finally calls OnRead. ToJson and ToString share WriteField and differ in what a
 * failing field does: it ends ToJson, but costs ToString just that field.
 */
#include "runtime/json/record.h"

#include <algorithm>

#include "runtime/format.h"
#include "runtime/json/no_error_settings.h"
#include "runtime/type_name.h"

namespace {

/// From the back, so that a derived record can take over a key of its base.
const RecordField* FindField(const std::vector<RecordField>& fields, std::string_view label, JsonNaming naming) {
    for (size_t i = fields.size(); i-- > 0;) {
        if ((naming == JsonNaming::Keys ? fields[i].Key() : fields[i].Name()) == label) return &fields[i];
    }
    return nullptr;
}

void WriteField(Json& object, const RecordField& field) {
    if (field.Usage() == RecordField::Use::ReadOnly) return;
    Json value = field.Write();
    // The null test is made on the written Json, so it covers an empty optional and an empty Ref
    // alike.
    if (value.IsNull() && field.Usage() == RecordField::Use::WriteUnlessNull) return;
    object.Set(field.Key(), std::move(value));
}

}

std::vector<RecordField> Record::Fields() {
    std::vector<RecordField> fields;
    ListFields(fields);
    return fields;
}

void Record::AppendFields(std::vector<RecordField>& fields, std::initializer_list<RecordField> more) {
    fields.insert(fields.end(), more);
}

void Record::ReadJson(const Json& object, JsonNaming naming) {
    if (!object.IsObject()) object.ThrowMismatch("an object");
    const std::vector<RecordField> fields = Fields();
    // These point into `fields`, which must therefore not change until the required fields are
    // checked.
    std::vector<const RecordField*> read;
    for (const auto& [label, value] : object.Members()) {
        try {
            if (const RecordField* field = FindField(fields, label, naming)) {
                field->Read(value, naming);
                read.push_back(field);
            } else if (naming == JsonNaming::FieldNames) {
                // Under JsonNaming::Keys an unknown label is skipped, so an object may carry more
                // than the record knows. Under FieldNames it is an error.
                throw JsonException(ShortTypeName(typeid(*this)) + " has no such field.");
            }
        } catch (const JsonException& error) {
            RuntimeDetail::RethrowWithin(label, error);
        }
    }
    for (const RecordField& field : fields) {
        if (field.Usage() != RecordField::Use::Required) continue;
        // Compares members and not keys, so a required field counts as present when the object had
        // only its alias.
        const auto fills = [&field](const RecordField* other) { return other->SharesMember(field); };
        if (std::ranges::none_of(read, fills)) {
            throw JsonException(Format("{0} lacks its {1}.", ShortTypeName(typeid(*this)),
                                       naming == JsonNaming::Keys ? field.Key() : field.Name()));
        }
    }
    // Reached only when every required field was found. An earlier throw skips it and leaves the
    // fields read so far changed.
    OnRead();
}

Json Record::ToJson() const {
    Json object = Json::Object();
    // Fields is not const because a RecordField holds a pointer for writing to the member; here
    // the members are only read through it.
    for (const RecordField& field : const_cast<Record*>(this)->Fields()) WriteField(object, field);
    return object;
}

std::string Record::ToString() const {
    Json object = Json::Object();
    for (const RecordField& field : const_cast<Record*>(this)->Fields()) {
        // The try is inside the loop, so the fields after a failing one are still written.
        try {
            WriteField(object, field);
        } catch (const std::exception&) {
            NoErrorSettings::OnError(std::current_exception());
        }
    }
    return object.ToIndentedString();
}
