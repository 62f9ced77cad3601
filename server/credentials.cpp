#include "server/credentials.h"

#include <sched.h>

#include <algorithm>
#include <thread>

#include "net/api_code.h"
#include "runtime/crypto/crypto.h"
#include "server/call.h"
#include "server/client_watch.h"
#include "server/store/database.h"
#include "server/turn_line.h"

namespace Program::Server::Credentials {

namespace {

constexpr int Iterations = 10000;
constexpr int HashBytes = 32;

std::string HashOf(const std::string& secret, const std::string& salt) {
    return Crypto::ToHex(Crypto::Pbkdf2(Crypto::Digest::Sha256, secret, salt, Iterations, HashBytes));
}

TurnLine& HashLine() {
    static TurnLine line(HashesAtOnce());
    return line;
}

/// The hashes ahead that the thread's call has open, if any.
thread_local HashesAhead* open = nullptr;

void CheckBounds(const std::string& id, const std::string& secret) {
    if (id.empty() || id.size() > LongestId) throw Refusal(ApiCode::BAD_REQUEST, "a login id out of bounds");
    if (secret.empty() || secret.size() > LongestSecret) {
        throw Refusal(ApiCode::BAD_REQUEST, "a login secret out of bounds");
    }
}

}

void CreateIndexes(Database& database) {
    // The made-up players are those without a login: found through this, no query reads the logins' ids.
    database.Execute("CREATE INDEX IF NOT EXISTS credentials_by_user ON credentials(user_id)");
}

void Put(Database& database, AuthProviderType provider, const std::string& id, const std::string& secret,
         int64_t player) {
    CheckBounds(id, secret);
    Statement owner = database.Prepare("SELECT user_id FROM credentials WHERE provider = ? AND auth_id = ?");
    if (owner.BindAll(static_cast<int64_t>(provider), id).Step() && owner.Integer(0) != player) {
        throw Refusal(ApiCode::ALREADY_REG_AUTHENTICATION_CREDENTIAL);
    }
    database.Prepare("DELETE FROM credentials WHERE user_id = ? AND provider = ?")
        .BindAll(player, static_cast<int64_t>(provider))
        .Run();
    // A call puts one login of a kind, so the kind tells its salt apart from the other uses of the call.
    const std::string salt = Fresh("login salt " + std::to_string(static_cast<int64_t>(provider)), 16);
    const std::optional<std::string> hash = open ? open->Find(secret, salt) : HashOf(secret, salt);
    if (!hash) throw HashWanted{secret, salt};
    database
        .Prepare("INSERT INTO credentials (provider, auth_id, salt, secret_hash, user_id) "
                 "VALUES (?, ?, ?, ?, ?)")
        .BindAll(static_cast<int64_t>(provider), id, salt, *hash, player)
        .Run();
}

std::string Fresh(const std::string& use, size_t bytes) {
    if (!open) return Crypto::ToHex(Crypto::RandomBytes(bytes));
    const auto [kept, made] = open->fresh.try_emplace(use);
    if (made) kept->second = Crypto::ToHex(Crypto::RandomBytes(bytes));
    return kept->second;
}

HashesAhead::HashesAhead() : outer(std::exchange(open, this)) {}

HashesAhead::~HashesAhead() {
    if (open == this) open = outer;
}

void HashesAhead::Add(const HashWanted& wanted) {
    // A flood of sign-ins leaves a line of hashes behind when its clients give up: asked before the line and again
    // when its turn comes, a sign-in whose client has gone takes no core, and the hashes of those still waiting come
    // sooner. Outside the store's turn, a client that has closed is given the time that a loaded machine may take to
    // tell.
    ClientWatch::ThrowIfGone(ClientWatch::ProbeAnswer);
    std::string hash = [&] {
        const TurnLine::Turn turn(HashLine());
        ClientWatch::ThrowIfGone();
        return HashOf(wanted.secret, wanted.salt);
    }();
    hashes.insert_or_assign({wanted.secret, wanted.salt}, std::move(hash));
}

void HashesAhead::Stop() {
    if (open == this) open = outer;
}

size_t HashesAtOnce() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int count = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores)
                                                                      : static_cast<int>(std::thread::hardware_concurrency());
    return static_cast<size_t>(std::max(count / 4, 1));
}

uint64_t MostHashesAtOnce() { return HashLine().MostAtOnce(); }

std::optional<std::string> HashesAhead::Find(const std::string& secret, const std::string& salt) const {
    const auto found = hashes.find({secret, salt});
    return found == hashes.end() ? std::nullopt : std::optional(found->second);
}

int64_t Verify(Database& database, AuthProviderType provider, const std::string& id, const std::string& secret) {
    CheckBounds(id, secret);
    Statement found =
        database.Prepare("SELECT user_id, salt, secret_hash FROM credentials WHERE provider = ? AND auth_id = ?");
    if (!found.BindAll(static_cast<int64_t>(provider), id).Step()) throw Refusal(ApiCode::NOT_EXISTS_USER);
    const std::string salt = found.Text(1);
    std::optional<std::string> hash = open ? open->Find(secret, salt) : HashOf(secret, salt);
    if (!hash) throw HashWanted{secret, salt};
    if (!Crypto::SecretsEqual(*hash, found.Text(2))) {
        throw Refusal(ApiCode::UNVERIFIED_AUTHENTICAITON_CREDENTIAL);
    }
    return found.Integer(0);
}

}
