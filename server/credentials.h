#pragma once

#include <cstdint>
#include <string>

#include "content/domain/type/account_types.h"

namespace Program::Server {

class Database;

/// The logins that open an account: the one that the stand-in makes with it, and those that the player ties to it.
/// Their secrets are kept as salted hashes.
namespace Credentials {

using Model::Domain::Type::AuthProviderType;

/// Ties the login to the player, or gives it a new secret when it is the player's already. Refuses with
/// ALREADY_REG_AUTHENTICATION_CREDENTIAL when it opens another account.
void Put(Database& database, AuthProviderType provider, const std::string& id, const std::string& secret,
         int64_t player);

/// The player that the login opens. Refuses with NOT_EXISTS_USER for an unknown login, and with
/// UNVERIFIED_AUTHENTICAITON_CREDENTIAL for a wrong secret.
int64_t Verify(Database& database, AuthProviderType provider, const std::string& id, const std::string& secret);

}

}
