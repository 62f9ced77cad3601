#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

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
/// opens another account, and with BAD_REQUEST for an id or secret that is empty or past its bound. While a
/// `HashesAhead` is open it hashes nothing itself, as Verify.
void Put(Database& database, AuthProviderType provider, const std::string& id, const std::string& secret,
         int64_t player);

/// A hash that a login wants and that is worked out before the store's turn: thrown by Verify, within the turn, while
/// a `HashesAhead` is open on the thread and lacks it. No std::exception, so that nothing takes it for a fault.
struct HashWanted {
    std::string secret;
    std::string salt;
};

/// The hashes of a call's logins, worked out outside the store's turn: a login's hash takes milliseconds, which every
/// other call would wait through. While one is open on a thread, Verify on that thread hashes nothing itself: it
/// takes the hash from here, or throws HashWanted, and the caller works it out with `Add` and carries the call out
/// again in a new transaction. Without one open, Verify hashes within the call, as a test or tool that writes to the
/// store directly wants.
class HashesAhead {
public:
    HashesAhead();
    ~HashesAhead();
    HashesAhead(const HashesAhead&) = delete;
    HashesAhead& operator=(const HashesAhead&) = delete;

    /// Works out the hash that was wanted, in its turn among the `HashesAtOnce` that run at once. Throws
    /// ClientWatch::Gone, hashing nothing, when the call's client has gone before or while it waited for its turn.
    void Add(const HashWanted& wanted);
    /// Verify hashes within the call from now on: for a call whose login keeps changing its salt between attempts.
    void Stop();

private:
    friend int64_t Verify(Database&, AuthProviderType, const std::string&, const std::string&);
    friend void Put(Database&, AuthProviderType, const std::string&, const std::string&, int64_t);
    friend std::string Fresh(const std::string&, size_t);
    std::optional<std::string> Find(const std::string& secret, const std::string& salt) const;

    std::map<std::pair<std::string, std::string>, std::string> hashes;
    std::map<std::string, std::string> fresh;
    HashesAhead* outer;
};

/// The hashes that `HashesAhead` work out at once: a quarter of the cores that the process may run on, and at least one.
/// Each takes milliseconds of a core, so that a flood of sign-ins would otherwise keep every core busy, and a signed-in
/// player's call, which has threads of its own, would wait for one to run on. The others wait in line, in the order in
/// which they came, and use no core while they wait. A hash worked out within the store's turn does not wait here, since
/// every call waits for it already.
size_t HashesAtOnce();
/// The most hashes ahead that were ever worked out at once in the process, for a test to hold against the share.
uint64_t MostHashesAtOnce();

/// Random bytes in hex for the use that `use` names: made anew for every call, but the same through the attempts of
/// one call while a `HashesAhead` is open on the thread, so that a login that a call makes from them has a secret and a
/// salt that are known before the turn in which it is stored, and its hash can be worked out between two turns.
std::string Fresh(const std::string& use, size_t bytes);

/// The player that the login opens. Refuses with NOT_EXISTS_USER for an unknown login, with
/// UNVERIFIED_AUTHENTICAITON_CREDENTIAL for a wrong secret, and with BAD_REQUEST for an id or secret that is empty or
/// past its bound, which no login has.
int64_t Verify(Database& database, AuthProviderType provider, const std::string& id, const std::string& secret);

}

}
