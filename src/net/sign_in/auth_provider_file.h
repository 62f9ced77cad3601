#pragma once

#include "content/domain/type/account_types.h"
#include "runtime/json/record.h"
#include "runtime/ordered_map.h"

namespace Program::Model::Service {

/// One saved login.
struct AuthProviderData : Record {
    Domain::Type::AuthProviderType authProvider{};
    std::string userId;
    /// The password of a created account, or the outside service's token.
    std::string userKey;
    /// What the outside service says about its user, for display.
    std::optional<std::string> userInfo;

    RECORD(Record, FIELD(authProvider, "a"), FIELD(userId, "b"), FIELD(userKey, "c"), FIELD(userInfo, "d"))

    /// Without the key, since text forms end up in the log.
    std::string ToString() const override;
};

/// The logins that survive a restart, one for each kind. The file holds a guest's only password, so it is private to
/// the user, is replaced in one step, and is set aside rather than overwritten when it cannot be read.
class AuthProviderFile {
public:
    using AuthMap = OrderedMap<Domain::Type::AuthProviderType, Ref<AuthProviderData>>;

    static std::string Path();

    const AuthMap& Auths() const { return authMap; }

    /// Never throws: a damaged file counts as one without logins.
    void LoadAuthFromFile();

    /// These three write the file, and throw when that fails.
    void SaveAuth(Domain::Type::AuthProviderType type, std::string id, std::string key,
                  std::optional<std::string> info);
    void ClearAuth();
    void SaveAuthToFile();
    /// Forgets every login and moves the file aside, for logins that the server no longer knows.
    void SetAsideUnknown();

private:
    void Read(const std::string& text);

    AuthMap authMap;
    /// The passphrase, which the file carries in front of the cipher text. Empty until one is read or made.
    std::string option;
};

}
