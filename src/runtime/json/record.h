#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/json/json.h"
#include "runtime/object.h"
#include "runtime/time/date_time.h"

/// One member of one record, without its type. It is valid only while that record lives.
class RecordField {
public:
    /// Required is read and written as ReadAndWrite, and an object that lacks it is no such record.
    enum class Use { ReadAndWrite, ReadOnly, WriteUnlessNull, Required };

    template <class T>
    RecordField(Use use, T& member, const char* name, const char* key = nullptr)
        : use(use), name(name), key(key ? key : name), member(&member), read(&ReadAs<T>), write(&WriteAs<T>) {}

    /// A count of milliseconds since 1970 (DateTime::EarliestUnixMs to LatestUnixMs), or an optional one.
    template <class T>
    requires std::same_as<T, int64_t> || std::same_as<T, std::optional<int64_t>>
    static RecordField Moment(T& member, const char* name, const char* key = nullptr) {
        RecordField field(Use::ReadAndWrite, member, name, key);
        field.read = &ReadMomentAs<T>;
        return field;
    }

    Use Usage() const { return use; }
    std::string_view Name() const { return name; }
    std::string_view Key() const { return key; }

    /// Whether both fields fill the same member, as a field and its alias do.
    bool SharesMember(const RecordField& other) const { return member == other.member; }

    void Read(const Json& json, JsonNaming naming) const { read(json, member, naming); }
    Json Write() const { return write(member); }

private:
    template <class T>
    static void ReadAs(const Json& json, void* member, JsonNaming naming) {
        json.ReadInto(*static_cast<T*>(member), naming);
    }
    template <class T>
    static void ReadMomentAs(const Json& json, void* member, JsonNaming naming) {
        T& value = *static_cast<T*>(member);
        json.ReadInto(value, naming);
        const std::optional<int64_t> ms = value;
        if (ms && !DateTime::CanHoldUnixMs(*ms)) {
            json.ThrowMismatch("milliseconds of a date of the years 1 to 9999");
        }
    }
    template <class T>
    static Json WriteAs(const void* member) {
        return Json(*static_cast<const T*>(member));
    }

    Use use;
    std::string_view name;
    std::string_view key;
    void* member;
    void (*read)(const Json&, void*, JsonNaming);
    Json (*write)(const void*);
};

/// Plain data that travels as a JSON object: a sheet row, a server entity, a saved file. It lists its fields once.
///
///     struct GiftData : AssetData<int64_t> {
///         int32_t quantity = 0;
///         std::optional<int64_t> endAt;
///         List<Ref<GiftData>> extras;
///
///         RECORD(AssetData, FIELD(quantity, "q"), FIELD(endAt, "e"), FIELD(extras))
///     };
///
///     Ref<GiftData> gift = json.As<Ref<GiftData>>();
///     Json again = gift;
///
/// A field can be of any type that Json reads and writes. A member that the JSON lacks keeps its starting value, except
/// a required one (an identity, say), without which the object is not that record and cannot be read.
class Record : public Object {
public:
    /// Reads the object's members in their order, so of two keys for one field the later wins.
    void ReadJson(const Json& object, JsonNaming naming = JsonNaming::Keys);
    /// Every field under its key, those of the base first.
    Json ToJson() const;
    /// The indented JSON. It never throws: a field that cannot be written is left out (see NoErrorSettings).
    std::string ToString() const override;

    std::vector<RecordField> Fields();

protected:
    /// Written by RECORD.
    virtual void ListFields(std::vector<RecordField>&) {}
    /// Called after ReadJson, for members that follow from the fields.
    virtual void OnRead() {}

    static void AppendFields(std::vector<RecordField>& fields, std::initializer_list<RecordField> more);
};

/// Lists the fields that a record adds to those of its direct base. It belongs in the public part of the class.
#define RECORD(Base, ...)                                              \
    void ListFields(std::vector<RecordField>& recordFields) override { \
        Base::ListFields(recordFields);                                \
        ::Record::AppendFields(recordFields, {__VA_ARGS__});           \
    }

/// A member and its JSON key, which is the member's own name unless one is given.
#define FIELD(member, ...) NUVO_RECORD_FIELD(ReadAndWrite, member, __VA_ARGS__)
/// A second key from which a member is read. It is never written.
#define FIELD_ALIAS(member, key) NUVO_RECORD_FIELD(ReadOnly, member, key)
/// As FIELD, but reading an object that has it under none of its keys throws.
#define FIELD_REQUIRED(member, ...) NUVO_RECORD_FIELD(Required, member, __VA_ARGS__)
/// As FIELD, for a moment as milliseconds since 1970: one that no date of the years 1 to 9999 can hold cannot be read,
/// so that a reply that says so fails as unreadable instead of throwing where the moment is first turned into a date.
#define FIELD_MOMENT(member, ...) RecordField::Moment(this->member, #member __VA_OPT__(, ) __VA_ARGS__)
/// As FIELD, but an empty optional or Ref is left out instead of written as null.
#define FIELD_UNLESS_NULL(member, ...) NUVO_RECORD_FIELD(WriteUnlessNull, member, __VA_ARGS__)

#define NUVO_RECORD_FIELD(use, member, ...) \
    RecordField(RecordField::Use::use, this->member, #member __VA_OPT__(, ) __VA_ARGS__)

template <std::derived_from<Record> T>
struct JsonTraits<T> {
    static void Read(const Json& json, Record& record, JsonNaming naming) { record.ReadJson(json, naming); }
    static Json Write(const Record& record) { return record.ToJson(); }
};
