#include <atomic>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "net/api_code.h"
#include "server/call.h"
#include "server/client_watch.h"
#include "server/credentials.h"
#include "server/store/call_replies.h"
#include "server/store/database.h"
#include "server/store/store.h"
#include "tests/server/raw_request.h"
#include "tests/support/engine_test.h"

namespace Program::Server {
namespace {

using Credentials::AuthProviderType;

/// A store with one player, and the turns of a call as the dispatcher takes them: each attempt is a transaction of its
/// own, and a hash that one wants is worked out between two of them.
class LoginsAheadTest : public EngineTest {
protected:
    LoginsAheadTest() {
        player = store.InTransaction([](Database& db) {
            db.Prepare("INSERT INTO users (nickname, created_at) VALUES ('손님', 0)").Run();
            return db.LastInsertId();
        });
    }

    /// The attempts that the work took until it was carried out, with no hash worked out within any of them.
    template <class Work>
    int Attempts(Credentials::HashesAhead& hashes, const Work& work) {
        for (int attempt = 1; attempt <= 5; ++attempt) {
            try {
                store.InTransaction([&](Database& db) { work(db); });
                return attempt;
            } catch (const Credentials::HashWanted& wanted) {
                hashes.Add(wanted);
            }
        }
        return -1;
    }

    int64_t Logins() {
        return store.InTransaction([&](Database& db) {
            Statement count = db.Prepare("SELECT COUNT(*) FROM credentials WHERE user_id = ?");
            count.Bind(1, player).Step();
            return count.Integer(0);
        });
    }

    Store store{TempFolder()};
    int64_t player = 0;
};

// A login that a call puts is hashed between two turns, as one that a call verifies: the first turn only finds what
// to hash, and stores nothing. The login opens the account afterwards, also to a call that hashes within its turn.
TEST_F(LoginsAheadTest, APutLoginIsHashedBetweenTwoTurns) {
    for (const AuthProviderType provider : {AuthProviderType::Guest, AuthProviderType::GameCenter}) {
        SCOPED_TRACE(static_cast<int>(provider));
        const std::string id = "login-" + std::to_string(static_cast<int>(provider));
        {
            const int64_t before = Logins();
            Credentials::HashesAhead hashes;
            EXPECT_THROW(store.InTransaction([&](Database& db) { Credentials::Put(db, provider, id, "열쇠", player); }),
                         Credentials::HashWanted);
            EXPECT_EQ(Logins(), before);
            EXPECT_EQ(Attempts(hashes, [&](Database& db) { Credentials::Put(db, provider, id, "열쇠", player); }), 2);
        }
        store.InTransaction([&](Database& db) {
            EXPECT_EQ(Credentials::Verify(db, provider, id, "열쇠"), player);
            EXPECT_THROW(Credentials::Verify(db, provider, id, "다른열쇠"), Refusal);
        });
    }
    EXPECT_EQ(Logins(), 2);
}

// A sign-up's secret comes from its call's id and a salt, and the salt stays the same through the call's attempts,
// so the secret that is hashed between them is the one that the last attempt stores and that a resend is given.
// Another call of the same id is given another salt.
TEST_F(LoginsAheadTest, ASignUpKeepsItsSecretThroughItsAttempts) {
    std::string first, kept;
    {
        Credentials::HashesAhead hashes;
        List<std::string> secrets;
        const int attempts = Attempts(hashes, [&](Database& db) {
            const std::string secret = CallReplies::KeepSignUp(db, "sign-up-1", player, "가입", 0);
            secrets.Add(secret);
            Credentials::Put(db, AuthProviderType::Guest, "guest-1", secret, player);
        });
        EXPECT_EQ(attempts, 2);
        ASSERT_EQ(secrets.Count(), 2);
        EXPECT_EQ(secrets[0], secrets[1]);
        first = secrets[1];
    }
    store.InTransaction([&](Database& db) {
        const auto made = CallReplies::SignedUp(db, "sign-up-1", "가입");
        ASSERT_TRUE(made && made->secret);
        EXPECT_EQ(*made->secret, first);
        EXPECT_EQ(Credentials::Verify(db, AuthProviderType::Guest, "guest-1", first), player);
        db.Prepare("DELETE FROM sign_up_calls").Run();
    });
    {
        Credentials::HashesAhead hashes;
        store.InTransaction([&](Database& db) { kept = CallReplies::KeepSignUp(db, "sign-up-1", player, "가입", 0); });
    }
    EXPECT_NE(kept, first);
}

// A sign-in whose client has closed its connection by the time its hash would be worked out works none out: the call
// stops, and the login still wants its hash. One whose client has only ended its side, as HTTP lets it, is worked out.
TEST_F(LoginsAheadTest, ASignInWhoseClientHasGoneWorksOutNoHash) {
    {
        Credentials::HashesAhead hashes;
        Attempts(hashes, [&](Database& db) { Credentials::Put(db, AuthProviderType::Guest, "left", "열쇠", player); });
    }
    const auto verify = [&](Database& db) {
        EXPECT_EQ(Credentials::Verify(db, AuthProviderType::Guest, "left", "열쇠"), player);
    };
    const int listening = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{.sin_family = AF_INET};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listening, 4), 0);
    getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size);
    for (const bool isClosed : {true, false}) {
        SCOPED_TRACE(isClosed ? "closed" : "ended its side");
        const int client = ConnectLoopback(ntohs(address.sin_port));
        const int served = accept(listening, nullptr, nullptr);
        ASSERT_GE(served, 0);
        if (isClosed) {
            close(client);
        } else {
            shutdown(client, SHUT_WR);
        }
        // Its end has come before the call asks, as it has for a client that gave up while the call waited.
        pollfd ended{.fd = served, .events = POLLRDHUP};
        ASSERT_EQ(poll(&ended, 1, 60'000), 1);
        {
            const ClientWatch watch(served, true);
            Credentials::HashesAhead hashes;
            if (isClosed) {
                EXPECT_THROW(Attempts(hashes, verify), ClientWatch::Gone);
                EXPECT_THROW(store.InTransaction(verify), Credentials::HashWanted);
            } else {
                EXPECT_EQ(Attempts(hashes, verify), 2);
            }
        }
        close(served);
        if (!isClosed) close(client);
    }
    close(listening);
}

// Sign-ins in flight at once, each with a hash to work out between its turns, work out no more than their share of
// the cores at once, however many there are; the others wait for a place and are all worked out in their turn.
TEST_F(LoginsAheadTest, SignInsWorkOutNoMoreThanTheirShareOfHashesAtOnce) {
    const size_t share = Credentials::HashesAtOnce();
    const int64_t other = store.InTransaction([](Database& db) {
        db.Prepare("INSERT INTO users (nickname, created_at) VALUES ('나그네', 0)").Run();
        return db.LastInsertId();
    });
    {
        Credentials::HashesAhead hashes;
        Attempts(hashes, [&](Database& db) { Credentials::Put(db, AuthProviderType::Guest, "flood", "열쇠", other); });
    }
    std::atomic<int> signedIn = 0;
    {
        std::vector<std::jthread> signIns;
        for (size_t index = 0; index < 4 * share + 4; ++index) {
            signIns.emplace_back([&] {
                Credentials::HashesAhead hashes;
                Attempts(hashes, [&](Database& db) {
                    signedIn += Credentials::Verify(db, AuthProviderType::Guest, "flood", "열쇠") == other;
                });
            });
        }
    }
    EXPECT_EQ(signedIn, static_cast<int>(4 * share + 4));
    EXPECT_GE(Credentials::MostHashesAtOnce(), 1u);
    EXPECT_LE(Credentials::MostHashesAtOnce(), share);
}

}
}
