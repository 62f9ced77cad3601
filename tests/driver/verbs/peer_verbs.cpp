#include <array>
#include <map>
#include <optional>

#include "platform/chat/stand_in_chat_client.h"
#include "runtime/time/clock.h"
#include "server/chat/chat_rooms.h"
#include "server/community/club_tickets.h"
#include "server/community/clubs.h"
#include "server/players.h"
#include "server/store/store.h"
#include "server/store/wardrobe.h"
#include "tests/driver/local_server_hook.h"
#include "tests/driver/verb.h"

namespace Driver {

namespace {

namespace Server = Program::Server;
namespace ChatApi = Platform::Chat;

/// Another player of the same stand-in, beside the one that the game plays: its club calls go straight to the
/// stand-in's rules, its chat goes over the real wire with a client of its own, which the session pumps before every
/// frame.
struct Peer {
    int64_t player = 0;
    Ref<ChatApi::StandInChatClient> client;
    Ref<ChatApi::GroupChannel> channel;
    std::string connectedUrl;
    /// Every line that reached it, oldest first, with the custom type before a tab.
    List<std::string> heard;
    /// Its own newest message's id; -1 before it has said anything.
    int64_t lastSent = -1;
};

std::map<std::string, Peer>& Peers() {
    static std::map<std::string, Peer> peers;
    return peers;
}

std::string ChatUserId(int64_t player) { return "production-" + std::to_string(player); }

int64_t ClubNamed(Server::Database& database, const std::string& name) {
    Server::Statement found = database.Prepare("SELECT id FROM communities WHERE name = ?");
    if (!found.Bind(1, name).Step()) throw Failure("there is no club \"" + name + "\"");
    return found.Integer(0);
}

int64_t PlayerNamed(Server::Database& database, const std::string& name) {
    Server::Statement found = database.Prepare("SELECT id FROM users WHERE nickname = ?");
    return found.Bind(1, name).Step() ? found.Integer(0) : 0;
}

/// The game's own player: the newest one who can sign in.
int64_t GamePlayer(Server::Database& database) {
    Server::Statement found = database.Prepare("SELECT MAX(user_id) FROM credentials");
    if (!found.Step() || !found.OptionalInteger(0)) throw Failure("the game's player is not there yet");
    return found.Integer(0);
}

/// A made-up player by nickname, the master of a club ("master of CLUB"), or the game's own player ("me", a second
/// device of the player's: the game's session does not hear its lines, which it reads in the history); any other name
/// signs up anew.
int64_t FindOrMake(Session& game, const std::string& name) {
    Server::StandIn& server = LocalServer(game);
    return server.Store().InTransaction([&](Server::Database& database) {
        if (name == "me") return GamePlayer(database);
        if (name.starts_with("master of ")) {
            const int64_t club = ClubNamed(database, name.substr(10));
            Server::Statement master =
                database.Prepare("SELECT user_id FROM community_members WHERE community_id = ? AND grade = ?");
            if (!master.BindAll(club, static_cast<int64_t>(Server::Clubs::Grade::Master)).Step()) {
                throw Failure("the club has no master");
            }
            return master.Integer(0);
        }
        if (const int64_t found = PlayerNamed(database, name)) return found;
        return Server::Players::Create(database, server.Rules(), name, LocalServer(game).Clock().NowMs(),
                                       Server::Players::Start::For(server.Rules()));
    });
}

/// The peer of that name, made on first mention. A peer's name may hold spaces ("master of 별빛합창단"), so the
/// words up to the verb's own are its name.
Peer& PeerOf(Session& game, const std::string& name) {
    auto [entry, added] = Peers().try_emplace(name);
    if (added) entry->second.player = FindOrMake(game, name);
    return entry->second;
}

/// Signs the peer into its club's channel, when it is a member and not there yet; the answers come while frames run.
void Connect(Session& game, Peer& peer) {
    Server::StandIn& server = LocalServer(game);
    std::string url, token;
    server.Store().InTransaction([&](Server::Database& database) {
        const std::optional<Server::Clubs::Membership> membership = Server::Clubs::MembershipOf(database, peer.player);
        if (!membership || membership->grade == Server::Clubs::Grade::Pending) return;
        Server::Statement club = database.Prepare("SELECT chat_url FROM communities WHERE id = ?");
        if (club.Bind(1, membership->community).Step()) url = club.Text(0);
        token = Server::ChatRooms::IssueToken(database, peer.player, LocalServer(game).Clock().NowMs());
    });
    if (url.empty()) throw Failure("the peer is in no club");
    if (peer.connectedUrl == url && peer.channel) return;
    if (!peer.client) {
        const std::string address = server.Address();
        peer.client = MakeRef<ChatApi::StandInChatClient>([address] { return address; });
        peer.client->Init("nuvo");
    }
    peer.channel = nullptr;
    peer.connectedUrl = url;
    Peer* self = &peer;
    peer.client->Connect(ChatUserId(peer.player), token, [self, url](const ChatApi::User&, const ChatApi::Error& error) {
        if (error) throw Failure("the peer could not sign in to the chat: " + error.text);
        self->client->GetGroupChannel(url, [self](Ref<ChatApi::GroupChannel> channel, const ChatApi::Error& failed) {
            if (failed) throw Failure("the peer could not enter its channel: " + failed.text);
            self->channel = channel;
        });
    });
    peer.client->AddChannelHandler(
        "peer", {.onMessageReceived = [self](const ChatApi::Message& message) {
                     self->heard.Add(message.customType + "\t" + message.message);
                 },
                 .onMessageDeleted = [](int64_t) {}});
    game.WaitWhile([self] { return self->channel ? std::string() : std::string("the peer's chat is not open yet"); });
}

void Send(Session& game, Peer& peer, const std::string& text, const std::string& data, const std::string& type) {
    for (bool retried = false;; retried = true) {
        Connect(game, peer);
        Peer* self = &peer;
        bool sent = false, forgotten = false;
        peer.channel->SendUserMessage(
            text, data, type, [self, retried, &sent, &forgotten](const ChatApi::Message& message, const ChatApi::Error& error) {
                if (error.code == ChatApi::StandInChatClient::NotConnected && !retried) {
                    forgotten = true;
                    return;
                }
                if (error) throw Failure("the peer's message was refused: " + error.text);
                self->lastSent = message.messageId;
                sent = true;
            });
        game.WaitWhile([&sent, &forgotten] {
            return sent || forgotten ? std::string() : std::string("the peer's message is on its way");
        });
        if (sent) return;
        // The chat forgets a session that was idle for long, as across a jump of the clock: the peer signs in again.
        peer.channel = nullptr;
    }
}

/// What the peer wears, as the dress room shares it: the worn piece of each place by the part's index, -1 where none.
/// A player who has never dressed wears the game's default hair, top and bottoms.
std::string SharedOutfit(Session& game, const Peer& peer) {
    const std::array<int64_t, 4>& defaults = LocalServer(game).Rules().defaultClothes;
    std::array<std::optional<int64_t>, 9> places{defaults[0], std::nullopt, defaults[1], defaults[2]};
    LocalServer(game).Store().InTransaction([&](Server::Database& database) {
        for (const auto& slot : Server::Wardrobe::Outfits(database, peer.player)) {
            if (!slot->equip) continue;
            places = {slot->hair,          slot->onepiece,      slot->top,     slot->bottom, slot->accessoryBody,
                      slot->accessoryHand, slot->accessoryFace, slot->fullset, std::nullopt};
        }
    });
    std::string data;
    for (size_t place = 0; place < places.size(); ++place) {
        data += (place ? ",\"clothesSlot" : "{\"clothesSlot") + std::to_string(place) + "\":\"" +
                std::to_string(places[place].value_or(-1)) + "\"";
    }
    return data + "}";
}

/// The newest message of the game's player in the peer's channel, or of any kind that `customType` names.
int64_t NewestOf(Session& game, const Peer& peer, std::optional<int64_t> sender, const std::string& customType) {
    return LocalServer(game).Store().InTransaction([&](Server::Database& database) -> int64_t {
        for (const Server::ChatRooms::Message& message : Server::ChatRooms::Page(database, peer.connectedUrl, {}, 200)) {
            if ((!sender || message.sender == sender) && (customType.empty() || message.customType == customType)) {
                return message.id;
            }
        }
        throw Failure("the channel holds no such message");
    });
}

void PumpPeers(Session&) {
    for (auto& [name, peer] : Peers()) {
        if (peer.client) peer.client->Pump();
    }
}

void ForgetPeers(Session&) { Peers().clear(); }

const SessionHook pumpPeers(SessionHook::Moment::BeforeFrame, &PumpPeers);
const SessionHook forgetPeers(SessionHook::Moment::Close, &ForgetPeers);

/// Splits "NAME ACTION REST" where NAME may hold spaces: the action is the first word of `actions` after it.
std::pair<std::string, std::string> NameAndAction(Arguments& arguments, std::initializer_list<std::string_view> actions) {
    std::string name;
    while (!arguments.IsEmpty()) {
        const std::string word = arguments.Word();
        for (const std::string_view action : actions) {
            if (word == action && !name.empty()) return {name, word};
        }
        name += (name.empty() ? "" : " ") + word;
    }
    throw Failure("write: peer NAME ACTION ...");
}

const Verb peer(
    "peer",
    "NAME joins CLUB | applies CLUB | leaves | says TEXT | sends EMOJI | reacts EMOJI | likes | asks tickets | "
    "helps [NAME] | ranks up GRADE | shares outfit | approves NAME | rejects NAME | expels NAME | promotes NAME",
    [](Session& game, Arguments& arguments) {
        const auto [name, action] =
            NameAndAction(arguments, {"joins", "applies", "leaves", "says", "sends", "reacts", "likes", "asks", "helps",
                                      "ranks", "shares", "approves", "rejects", "expels", "promotes"});
        Peer& self = PeerOf(game, name);
        Server::StandIn& server = LocalServer(game);
        const int64_t now = server.Clock().NowMs();
        if (action == "joins" || action == "applies") {
            const std::string club = arguments.Text();
            server.Store().InTransaction([&](Server::Database& database) {
                Server::Clubs::Join(database, server.Rules(), self.player, ClubNamed(database, club), now);
            });
        } else if (action == "leaves") {
            server.Store().InTransaction(
                [&](Server::Database& database) { Server::Clubs::Leave(database, server.Rules(), self.player, now); });
            self.channel = nullptr;
            self.connectedUrl.clear();
        } else if (action == "asks") {
            if (arguments.Word() != "tickets") throw Failure("write: peer NAME asks tickets");
            const auto request = server.Store().InTransaction([&](Server::Database& database) {
                return Server::ClubTickets::MyRequest(database, server.Rules(), self.player, false, now);
            });
            Send(game, self, "100003302",
                 "{\"request.id\":" + std::to_string(request->objectId) + ",\"request.gauge\":" +
                     std::to_string(request->gauge) + "}",
                 "RequestTicket");
        } else if (action == "ranks") {
            if (arguments.Word() != "up" || arguments.IsEmpty()) throw Failure("write: peer NAME ranks up GRADE");
            Send(game, self, arguments.Word(), "{}", "ARG");
        } else if (action == "shares") {
            if (arguments.Word() != "outfit") throw Failure("write: peer NAME shares outfit");
            Send(game, self, "", SharedOutfit(game, self), "SC");
        } else if (action == "helps") {
            // An open request, the player's unless another member is named: the call that counts the help, then the
            // help in the chat. A full request counts no more helps, and then, as the game does, nothing is posted.
            Connect(game, self);
            const std::string asker = arguments.IsEmpty() ? std::string() : arguments.Text();
            const int64_t me = asker.empty() ? server.Store().InTransaction(GamePlayer) : PeerOf(game, asker).player;
            int64_t request = 0;
            const bool counted = server.Store().InTransaction([&](Server::Database& database) {
                Server::Statement open =
                    database.Prepare("SELECT id FROM request_tickets WHERE user_id = ? AND taken = 0 ORDER BY id DESC");
                if (!open.Bind(1, me).Step())
                    throw Failure("there is no open request of " + (asker.empty() ? "the player" : asker));
                request = open.Integer(0);
                Server::ClubTickets::Changes changes;
                return Server::ClubTickets::Help(database, server.Rules(), self.player, request, now, changes);
            });
            if (!counted) return;
            const int64_t message = NewestOf(game, self, me, "RequestTicket");
            Send(game, self, "",
                 "{\"messageId\":" + std::to_string(message) + ",\"request.id\":" + std::to_string(request) +
                     ",\"help.gauge\":1}",
                 "RequestTicketHelp");
        } else if (action == "says") {
            Send(game, self, arguments.Text(), "{}", "");
        } else if (action == "sends") {
            Send(game, self, arguments.Word(), "{}", "Emoji");
        } else if (action == "reacts" || action == "likes") {
            const std::string emoji = action == "reacts" ? arguments.Word() : std::string();
            Connect(game, self);
            const int64_t target = action == "reacts"
                                       ? NewestOf(game, self, server.Store().InTransaction(GamePlayer), "")
                                       : NewestOf(game, self, std::nullopt, "N");
            const std::string data = "{\"messageId\":" + std::to_string(target) + "}";
            Send(game, self, emoji, data, action == "reacts" ? "MiniEmoji" : "Like");
        } else {
            const std::string other = arguments.Text();
            server.Store().InTransaction([&](Server::Database& database) {
                const int64_t target = other == "me" ? GamePlayer(database) : PlayerNamed(database, other);
                if (!target) throw Failure("there is no player \"" + other + "\"");
                if (action == "approves") Server::Clubs::Approve(database, server.Rules(), self.player, target, now);
                if (action == "rejects" || action == "expels") Server::Clubs::Ban(database, server.Rules(), self.player, target, now);
                if (action == "promotes") Server::Clubs::Promote(database, self.player, target, now);
            });
        }
    });

const Verb expectPeerHeard(
    "expect peer", "NAME heard TEXT",
    [](Session& game, Arguments& arguments) {
        const auto [name, action] = NameAndAction(arguments, {"heard"});
        const std::string text = arguments.Text();
        Peer& self = PeerOf(game, name);
        // An expelled peer is no member any more, yet its open channel still hears the alert that concerns it.
        if (!self.channel) Connect(game, self);
        game.WaitWhile([&self, &text] {
            for (const std::string& line : self.heard) {
                // A club's alert has no text of its own, and is heard as its kind ("AB").
                const size_t tab = line.find('\t');
                const std::string said = line.substr(tab + 1);
                if (said == text || (said.empty() && line.substr(0, tab) == text)) return std::string();
            }
            std::string all;
            for (const std::string& line : self.heard) all += "\n  " + line;
            return "the peer has not heard \"" + text + "\"; it heard:" + (all.empty() ? " nothing" : all);
        });
    });

}

}
