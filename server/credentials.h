#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "content/domain/type/account_types.h"

namespace Program::Server {

class Database;

/// The logins that open an account: the one that the stand-in makes with it, and those that the player ties to it.
/// Their secrets are kept as salted hashes. A player holds one login of each kind, as the game keeps one of each.
namespace Credentials {

using Model::Domain::Type::AuthProviderType;

/// The longest login id and secret, in bytes: the ids that the sign-in services hand out are a few dozen bytes, and
/// their tokens, which travel as secrets, a few hundred.
inline constexpr size_t LongestId = 256;
inline constexpr size_t LongestSecret = 4096;

/// Adds what older stores lack; every store is opened with it.
void CreateIndexes(Database& database);

/// Ties the login to the player, or gives it a new secret when it is the player's already; a login of the same kind
/// that the player held before stops opening the account. Refuses with ALREADY_REG_AUTHENTICATION_CREDENTIAL when it
/// opens another account, and with BAD_REQUEST for an id or secret that is empty or past its bound.
void Put(Database& database, AuthProviderType provider, const std::string& id, const std::string& secret,
         int64_t player);

/// The player that the login opens. Refuses with NOT_EXISTS_USER for an unknown login, with
/// UNVERIFIED_AUTHENTICAITON_CREDENTIAL for a wrong secret, and with BAD_REQUEST for an id or secret that is empty or
/// past its bound, which no login has.
int64_t Verify(Database& database, AuthProviderType provider, const std::string& id, const std::string& secret);

}

}
