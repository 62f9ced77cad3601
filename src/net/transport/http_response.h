#pragma once

#include "net/transport/spm_action.h"
#include "net/transport/wire_format.h"
#include "runtime/json/record.h"

namespace Program::Core::Web {

/// One action that the server pushed along with a reply.
struct HttpSpm : Record {
    SpmAction::ActionType action{};
    Json jarray;
    /// Not on the wire: set by the transport when the account's balances have come whole from a login since the server
    /// may have carried out the call (HttpClient::MarkAccountRead). What the action gives or takes of the balances is
    /// in them already; the rest of it is not.
    bool isCountedInBalances = false;

    RECORD(Record, FIELD(action), FIELD(jarray, "params"))

    std::string ToString() const override;

protected:
    void OnRead() override;
};

/// The server's answer to a call.
class HttpResponse : public Object {
public:
    struct JsonData : Record {
        int32_t status = 0;
        Json result;
        List<HttpSpm> spms;
        /// Whether the server answers with the kept reply of an earlier send (WireFormat::KeptKey); none where it
        /// does not say.
        std::optional<bool> kept;

        RECORD(Record, FIELD(status), FIELD(result), FIELD(spms), FIELD_UNLESS_NULL(kept, WireFormat::KeptKey))
    };

    explicit HttpResponse(JsonData data) : jsonData(std::move(data)) {}
    explicit HttpResponse(int32_t status) { jsonData.status = status; }

    /// A body that is no reply, or too large to be read, counts as a refusal with BAD_REQUEST.
    static Ref<HttpResponse> Read(std::string_view body);
    /// The refusal with BAD_REQUEST that stands for a reply that could not be read: unlike the server's own refusals,
    /// it leaves open whether the server carried the call out.
    static Ref<HttpResponse> Unreadable();
    bool IsUnreadable() const { return isUnreadable; }

    /// 0 or more is a success.
    int32_t Status() const { return jsonData.status; }
    const Json& Result() const { return jsonData.result; }
    bool HasResult() const { return !Result().IsNull(); }
    bool HasSpms() const { return !Spms().IsEmpty(); }
    const List<HttpSpm>& Spms() const { return jsonData.spms; }
    std::optional<bool> IsKept() const { return jsonData.kept; }

    /// The result of any kind as a text, with the server's spelled-out line breaks made real.
    std::string ToResultString() const;
    /// The result, or null when there is none. A result of another kind throws JsonException.
    const Json& ToResultObject(Json::Type kind) const;
    /// No result, an object, an array and a plain value that does not convert throw JsonException.
    template <class T>
    T ToResultValue() const {
        if (!HasResult() || Result().IsObject() || Result().IsArray()) Result().ThrowMismatch("a plain value");
        return Result().As<T>();
    }

    /// Marks every pushed action as counted in the balances (HttpSpm::isCountedInBalances).
    void MarkCountedInBalances();

    Json ToLogJson() const;
    std::string ToString() const override { return ToLogJson().ToIndentedString(); }

private:
    JsonData jsonData;
    bool isUnreadable = false;
};

}
