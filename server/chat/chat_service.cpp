#include "server/chat/chat_service.h"

#include <algorithm>
#include <charconv>

#include "runtime/crypto/crypto.h"
#include "runtime/crypto/encoding.h"
#include "runtime/text/utf8.h"
#include "server/argument_kind.h"
#include "server/chat/chat_rooms.h"
#include "server/community/club_rules.h"
#include "server/community/club_seasons.h"
#include "server/list_bounds.h"
#include "server/players.h"
#include "server/server_clock.h"
#include "server/store/store.h"
#include "server/typed_text.h"

namespace Program::Server {

namespace {

/// A session that has not been heard from for this long is over; a member counts as online while it is half as
/// quiet. Clients fetch their events several times a second.
constexpr int64_t SessionLifeMs = 60 * 1000;
constexpr int64_t OnlineMs = 30 * 1000;
constexpr int LongestPage = 200;
constexpr int EventsAtOnce = 200;
constexpr size_t LongestData = 8 * 1024;
/// A message's data as a reply writes it: the JSON text that the game puts there takes two bytes for each of its quotes
/// and line breaks, but a control byte takes six.
constexpr size_t LongestWrittenData = 2 * LongestData;
/// A page of messages or a batch of events: a client that does not read its reply holds no more than this of ours.
constexpr size_t LongestList = 256 * 1024;
/// The game's clients sign in as "production-" or "staging-": a session keeps its prefix for as long as it lasts and
/// writes it into every member's id that it is told, so it is held to a short word.
constexpr size_t LongestUserIdPrefix = 32;
const std::string_view ServerOnlyTypes[] = {"USB", "AJ", "AL", "AB", "AP", "AD"};
/// The kinds of message that the client draws from their data, or as a picture, rather than as a line of their text.
const std::string_view KindsWithoutALine[] = {"Emoji", "Like", "MiniEmoji", "RequestTicketHelp", "SC", "ARG", "ASS"};

/// Ends an action with one of the service's error codes.
struct Failure {
    int code;
    std::string text;
};

/// A key is a short name such as "notice" or "season.start": 1 to 64 printable ASCII characters, so that no key
/// hides a NUL, turns the writing around, or passes for another.
bool IsMetaDataKey(std::string_view key) {
    return !key.empty() && key.size() <= 64 && std::ranges::all_of(key, [](char c) { return c > ' ' && c < 0x7F; });
}

/// The longest metadata value: the game keeps a notice there, and a season's end as a number, so this leaves room for
/// a notice at the club's limit in any writing (UTF-8 takes at most three bytes for each UTF-16 unit).
size_t LongestMetaDataValue(const GameRules& rules) {
    constexpr size_t AtLeast = 2 * 1024;
    return std::max(AtLeast, 3 * static_cast<size_t>(std::max(0, ClubRules::Of(rules).maxNoticeLength)));
}

Json ErrorReply(int code, const std::string& text) {
    return Json::Object({{"error", Json::Object({{"code", code}, {"text", text}})}});
}

template <class T>
T Field(const Json& request, std::string_view key) {
    const Json* value = request.Find(key);
    if (!value) throw Failure{ChatService::BadRequest, "missing " + std::string(key)};
    if (!IsKindOf<T>(*value)) throw Failure{ChatService::BadRequest, std::string(key) + " is of another kind"};
    try {
        return value->As<T>();
    } catch (const JsonException& error) {
        throw Failure{ChatService::BadRequest, error.Message()};
    }
}

bool IsUserIdPrefix(std::string_view prefix) {
    return prefix.size() <= LongestUserIdPrefix && std::ranges::all_of(prefix, [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
           });
}

/// "PREFIX-42" gives the prefix and 42; anything else is no chat user id.
std::optional<std::pair<std::string, int64_t>> ParseUserId(const std::string& text) {
    const size_t dash = text.find('-');
    if (dash == std::string::npos) return std::nullopt;
    if (!IsUserIdPrefix(std::string_view(text).substr(0, dash))) {
        throw Failure{ChatService::BadRequest, "a chat user id's prefix is a short word"};
    }
    int64_t id = 0;
    const char* begin = text.data() + dash + 1;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, id);
    if (error != std::errc() || stop != end || begin == end) return std::nullopt;
    return std::pair(text.substr(0, dash), id);
}

std::string UserId(const std::string& prefix, int64_t player) { return prefix + "-" + std::to_string(player); }

Json MessageJson(const ChatRooms::Message& message, const std::string& prefix) {
    const bool isAdmin = message.kind == ChatRooms::Kind::Admin;
    return Json::Object({{"messageId", message.id},
                         {"kind", isAdmin ? "admin" : "user"},
                         {"createdAt", message.createdAt},
                         {"message", message.text},
                         {"data", message.data},
                         {"customType", message.customType},
                         {"senderUserId", message.sender ? UserId(prefix, *message.sender) : std::string()},
                         {"senderNickname", message.senderNickname}});
}

/// The messages or events of a reply, up to `LongestList` bytes as written; the first is always taken, so that a client
/// that pages on or fetches again always gets further.
class BoundedList {
public:
    /// False, leaving the list as it was, when the item would take it past its bound.
    bool Add(Json item) {
        const size_t size = item.ToString().size() + 1;
        if (items.Count() > 0 && size > LongestList - std::min(LongestList, written)) return false;
        written += size;
        items.Add(std::move(item));
        return true;
    }

    Json Take() { return std::move(items); }

private:
    Json items = Json::Array();
    size_t written = 0;
};

Json MapJson(const OrderedMap<std::string, std::string>& values) {
    Json object = Json::Object();
    for (const auto& [key, value] : values) object.Set(key, value);
    return object;
}

}

Json ChatService::Handle(std::string_view action, std::string_view body, const std::string& sessionKey) {
    try {
        const std::optional<Json> parsed = Json::TryParse(body);
        if (!parsed || !parsed->IsObject()) throw Failure{BadRequest, "the body is no JSON object"};
        if (ListBound::IsExceeded("Chat/" + std::string(action), *parsed, rules)) {
            throw Failure{BadRequest, "a list longer than the chat takes"};
        }
        const int64_t nowMs = clock.NowMs();
        const std::lock_guard lock(mutex);
        Expire(nowMs);
        if (action == "connect") return Connect(*parsed, nowMs);
        const auto found = sessions.find(sessionKey);
        if (found == sessions.end()) throw Failure{NotConnected, "not connected"};
        found->second.lastActiveMs = nowMs;
        if (action == "disconnect") {
            const int64_t player = found->second.player;
            sessions.erase(found);
            store.InTransaction([&](Database& database) { ChatRooms::SetLastSeen(database, player, nowMs); });
            return Json::Object();
        }
        return Act(action, *parsed, found->second, nowMs);
    } catch (const Failure& failure) {
        return ErrorReply(failure.code, failure.text);
    }
}

Json ChatService::Connect(const Json& request, int64_t nowMs) {
    const std::optional<std::pair<std::string, int64_t>> user = ParseUserId(Field<std::string>(request, "userId"));
    const std::string token = Field<std::string>(request, "accessToken");
    if (!user) throw Failure{InvalidToken, "no such user"};
    Session session{.player = user->second, .prefix = user->first, .lastActiveMs = nowMs};
    std::string nickname;
    // One member's sessions are few, so that one who keeps connecting cannot fill the service: the one quiet longest
    // ends, as a quiet one does, within the new one's write.
    std::optional<std::pair<std::string, int64_t>> quietest;
    size_t held = 0;
    for (const auto& [key, other] : sessions) {
        if (other.player != session.player) continue;
        ++held;
        if (!quietest || other.lastActiveMs < quietest->second) quietest = std::pair(key, other.lastActiveMs);
    }
    store.InTransaction([&](Database& database) {
        if (!ChatRooms::CheckToken(database, session.player, token, nowMs)) {
            throw Failure{InvalidToken, "the access token is not valid"};
        }
        nickname = ChatRooms::Nickname(database, session.player);
        session.sequence = ChatRooms::LastSequence(database);
        if (held >= MostSessionsOfAMember) ChatRooms::SetLastSeen(database, session.player, quietest->second);
    });
    if (held >= MostSessionsOfAMember) sessions.erase(quietest->first);
    const std::string key = Crypto::ToHex(Crypto::RandomBytes(16));
    sessions.emplace(key, session);
    return Json::Object(
        {{"session", key},
         {"user", Json::Object({{"userId", UserId(session.prefix, session.player)}, {"nickname", nickname}})}});
}

Json ChatService::Act(std::string_view action, const Json& request, Session& session, int64_t nowMs) {
    const int64_t player = session.player;
    if (action == "updateUser") {
        // The chat shows the account's own name, so that nobody appears in a club under another's: a client may only
        // bring the chat up to date with the name that the game gave it.
        const std::string nickname = Field<std::string>(request, "nickname");
        const std::string own =
            store.InTransaction([&](Database& database) { return ChatRooms::Nickname(database, player); });
        if (nickname != own || Players::NicknameRefusal(rules, nickname)) {
            throw Failure{BadRequest, "the nickname is not the account's, or breaks the nickname rules"};
        }
        return Json::Object();
    }
    if (action == "events") {
        BoundedList events;
        store.InTransaction([&](Database& database) {
            ChatRooms::LetGoOfClosed(database);
            const auto entryOf = [&](const ChatRooms::Event& event) -> std::optional<Json> {
                // A sender is not told of their own message, nor a deleter of their deletion.
                if (!session.channels.contains(event.url) || event.actor == player) return std::nullopt;
                if (!ChatRooms::FindMember(database, event.url, player) && event.concerns != player) return std::nullopt;
                Json entry = Json::Object({{"url", event.url}});
                if (event.deleted) {
                    entry.Set("kind", "deleted");
                    entry.Set("messageId", event.messageId);
                    return entry;
                }
                const auto message = ChatRooms::Find(database, event.url, event.messageId);
                if (!message) return std::nullopt;
                entry.Set("kind", "received");
                entry.Set("message", MessageJson(*message, session.prefix));
                return entry;
            };
            for (const ChatRooms::Event& event : ChatRooms::EventsAfter(database, session.sequence, EventsAtOnce)) {
                // An event that does not fit is the first of the next fetch.
                std::optional<Json> entry = entryOf(event);
                if (entry && !events.Add(std::move(*entry))) break;
                session.sequence = event.sequence;
            }
        });
        return Json::Object({{"events", events.Take()}});
    }

    const std::string url = Field<std::string>(request, "url");
    return store.InTransaction([&](Database& database) -> Json {
        if (!ChatRooms::CommunityOf(database, url)) throw Failure{ChannelNotFound, "no such channel"};
        const std::optional<ChatRooms::Member> me = ChatRooms::FindMember(database, url, player);
        if (!me) {
            session.channels.erase(url);
            throw Failure{NotAMember, "not a member of the channel"};
        }
        if (action == "channel") {
            session.channels.insert(url);
            Json members = Json::Array();
            for (const ChatRooms::Member& member : ChatRooms::Members(database, url)) {
                const bool online = IsOnline(member.userId, nowMs);
                const bool seen = online || member.lastSeenAt > 0;
                members.Add(Json::Object({{"userId", UserId(session.prefix, member.userId)},
                                          {"nickname", member.nickname},
                                          {"status", online ? "online"
                                                     : seen ? "offline"
                                                            : "unavailable"},
                                          {"lastSeenAt", online ? nowMs : member.lastSeenAt}}));
            }
            return Json::Object({{"url", url}, {"members", std::move(members)}});
        }
        if (action == "messages") {
            const int limit = Field<int>(request, "limit");
            if (limit <= 0 || limit > LongestPage) throw Failure{BadRequest, "a page of 1 to 200"};
            const Json* before = request.Find("before");
            const std::optional<int64_t> older =
                before && !before->IsNull() ? std::optional(Field<int64_t>(request, "before")) : std::nullopt;
            List<ChatRooms::Message> page = ChatRooms::Page(database, url, older, limit + 1);
            bool hasMore = page.Count() > limit;
            BoundedList messages;
            for (int index = 0; index < std::min(limit, page.Count()); ++index) {
                // A page that would pass its bound ends short, and the client asks for the rest as it pages on.
                if (!messages.Add(MessageJson(page[index], session.prefix))) {
                    hasMore = true;
                    break;
                }
            }
            return Json::Object({{"messages", messages.Take()}, {"hasMore", hasMore}});
        }
        if (action == "send") {
            const std::string text = Field<std::string>(request, "message");
            const std::string data = Field<std::string>(request, "data");
            const std::string customType = Field<std::string>(request, "customType");
            const ClubRules& clubs = ClubRules::Of(rules);
            // A notice has the club's notice limit; every other kind is a chat line to whoever reads it, since a
            // client shows a kind that it does not know as a plain message.
            const int longest = customType == "N" ? clubs.maxNoticeLength : clubs.maxChatLength;
            if (Utf16Length(text) > longest || data.size() > LongestData || customType.size() > 64 ||
                Json(data).ToString().size() > LongestWrittenData) {
                throw Failure{BadRequest, "the message is too long"};
            }
            const bool isLine = std::ranges::find(KindsWithoutALine, customType) == std::end(KindsWithoutALine);
            if (isLine && (text.empty() || TypedText::IsBlankOrUnseen(text))) {
                throw Failure{BadRequest, "the message shows nothing, or holds a letter that shows nothing"};
            }
            const bool isQuickLine = customType.empty() || customType == "Emoji";
            CheckRate(player, isQuickLine, nowMs);
            if (TypedText::HasHiddenCharacters(text, TypedText::Lines::Allowed) ||
                TypedText::HasHiddenCharacters(customType, TypedText::Lines::Refused) ||
                data.find('\0') != std::string::npos) {
                throw Failure{BadRequest, "the message holds control or format characters"};
            }
            // The alerts of the club's changes come from the game server alone, and notices from its operators.
            if (std::ranges::find(ServerOnlyTypes, customType) != std::end(ServerOnlyTypes)) {
                throw Failure{BadRequest, "only the game server posts that kind of message"};
            }
            if (customType == "N" && !me->isOperator) throw Failure{NotAnOperator, "only operators post notices"};
            const bool startsSeason = customType == "ASS";
            if (startsSeason) {
                ClubSeasons::PostHeldLevelUps(database, rules, url, ClubSeasons::HeldFrom::EarlierSeasons, nowMs);
            }
            const ChatRooms::Message posted = ChatRooms::PostUser(database, url, player, text, data, customType, nowMs);
            if (startsSeason) {
                ClubSeasons::PostHeldLevelUps(database, rules, url, ClubSeasons::HeldFrom::ThisSeason, nowMs);
            }
            CountSent(player, isQuickLine, nowMs);
            return Json::Object({{"message", MessageJson(posted, session.prefix)}});
        }
        if (action == "delete") {
            if (!ChatRooms::Delete(database, url, Field<int64_t>(request, "messageId"), player)) {
                throw Failure{NotTheAuthor, "only its author deletes a message"};
            }
            return Json::Object();
        }
        if (action == "metadata") {
            return Json::Object(
                {{"metadata", MapJson(ChatRooms::MetaData(database, url, Field<List<std::string>>(request, "keys")))}});
        }
        if (action == "updateMetadata") {
            auto values = Field<OrderedMap<std::string, std::string>>(request, "values");
            if (values.Count() > MostMetaData) throw Failure{BadRequest, "too many keys"};
            const size_t longestValue = LongestMetaDataValue(rules);
            for (const auto& [key, value] : values) {
                if (!IsMetaDataKey(key) || value.size() > longestValue) {
                    throw Failure{BadRequest, "a key or value out of bounds"};
                }
            }
            // Every reply carries the whole map, so the bound is on what the channel holds, not on one write. A
            // channel that an older store let grow past it keeps what it has, and takes no key more.
            const List<std::string> held = ChatRooms::MetaDataKeys(database, url);
            int added = 0;
            for (const auto& [key, value] : values) added += held.Contains(key) ? 0 : 1;
            if (added > 0 && held.Count() + added > MostMetaData) {
                throw Failure{BadRequest, "the channel holds as many keys as it takes"};
            }
            // Any member writes the whole map back, so a notice that stays as it was is no change of the notice.
            if (const std::string* notice = values.Find("notice")) {
                const auto held = ChatRooms::MetaData(database, url, {"notice"});
                if (*notice != held.GetOrDefault("notice")) {
                    if (!me->isOperator) throw Failure{NotAnOperator, "only the club's operators change the notice"};
                    if (Utf16Length(*notice) > ClubRules::Of(rules).maxNoticeLength ||
                        TypedText::HasHiddenCharacters(*notice, TypedText::Lines::Allowed) ||
                        TypedText::IsBlankOrUnseen(*notice)) {
                        throw Failure{BadRequest, "the notice is too long, or holds control or unseen characters"};
                    }
                }
            }
            return Json::Object({{"metadata", MapJson(ChatRooms::UpdateMetaData(database, url, values))}});
        }
        throw Failure{BadRequest, "no such action"};
    });
}

void ChatService::Expire(int64_t nowMs) {
    // Each commit is synced, under the lock that every chat action waits for: however many sessions went quiet
    // together, they end in one.
    List<std::pair<int64_t, int64_t>> ended;
    for (const auto& [key, session] : sessions) {
        if (nowMs - session.lastActiveMs >= SessionLifeMs) ended.Add({session.player, session.lastActiveMs});
    }
    if (ended.IsEmpty()) return;
    store.InTransaction([&](Database& database) {
        for (const auto& [player, lastActive] : ended) ChatRooms::SetLastSeen(database, player, lastActive);
    });
    std::erase_if(sessions, [nowMs](const auto& entry) { return nowMs - entry.second.lastActiveMs >= SessionLifeMs; });
}

void ChatService::CheckRate(int64_t player, bool isLine, int64_t nowMs) {
    const auto found = sent.find(player);
    if (found == sent.end()) return;
    const int64_t windowMs = int64_t{ClubRules::Of(rules).chatQuickLineSeconds} * 1000;
    for (std::deque<int64_t>* times : {&found->second.lines, &found->second.messages}) {
        while (!times->empty() && nowMs - times->front() >= windowMs) times->pop_front();
    }
    if ((isLine && found->second.lines.size() >= MostQuickLines) ||
        found->second.messages.size() >= MostQuickMessages) {
        throw Failure{BadRequest, "more quick lines than the game sends"};
    }
    if (found->second.messages.empty()) sent.erase(found);
}

void ChatService::CountSent(int64_t player, bool isLine, int64_t nowMs) {
    Sent& times = sent[player];
    if (isLine) times.lines.push_back(nowMs);
    times.messages.push_back(nowMs);
}

bool ChatService::IsOnline(int64_t player, int64_t nowMs) const {
    for (const auto& [key, session] : sessions) {
        if (session.player == player && nowMs - session.lastActiveMs < OnlineMs) return true;
    }
    return false;
}

}
