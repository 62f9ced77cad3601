#pragma once

#include "content/domain/entity/entity.h"
#include "content/domain/type/account_types.h"

namespace Program::Model::Domain::Entity {

/// The login of a newly created account.
struct AuthenticationEntity : Entity {
    Type::AuthProviderType provider{};
    std::string id;
    std::string password;

    RECORD(Entity, FIELD_REQUIRED(provider), FIELD_REQUIRED(id), FIELD_REQUIRED(password))

    std::string ToString() const override { return ToStringHiding("password"); }

protected:
    /// A login that opens nothing would be saved on the device in place of the account just made.
    void OnRead() override {
        if (id.empty() || password.empty()) throw JsonException("AuthenticationEntity holds an empty login.");
    }
};

/// The signed-in player; `objectId` is the user id.
struct SelfUserEntity : IdentifiableEntity {
    int32_t cash = 0;
    int32_t ticket = 0;
    int32_t fashionToken = 0;
    int32_t rankTicket = 0;
    int32_t maxCoordi = 0; // outfit slots
    int32_t maxDeck = 0;
    int32_t gold = 0;
    std::optional<int64_t> lastTicketCharge;
    std::optional<int64_t> lastRankTicketCharge;
    std::optional<int64_t> lastFreePurchasedAt;
    std::string nickname;
    std::string comment;
    std::optional<int64_t> lastTrophyReward;
    int32_t tutorial = 0; // bit set of the tutorials done; without it a settled player would start over

    RECORD(IdentifiableEntity, FIELD(cash), FIELD(ticket), FIELD(fashionToken), FIELD(rankTicket), FIELD(maxCoordi),
           FIELD(maxDeck), FIELD(gold), FIELD_MOMENT(lastTicketCharge), FIELD_MOMENT(lastRankTicketCharge),
           FIELD_MOMENT(lastFreePurchasedAt), FIELD(nickname), FIELD(comment), FIELD(lastTrophyReward),
           FIELD_REQUIRED(tutorial))

protected:
    /// No balance goes below nothing: a login that says so cannot be read, and its resend is read again.
    void OnRead() override {
        if (std::min({cash, ticket, fashionToken, rankTicket, gold}) < 0) {
            throw JsonException("SelfUserEntity holds a balance below nothing.");
        }
    }
};

/// A ban.
struct LoginRestrict : Entity {
    int64_t endAt = 0;

    RECORD(Entity, FIELD_MOMENT(endAt))
};

struct ShardedUserEntity : IdentifiableEntity {
    int64_t shardId = 0;
    int64_t authObjectId = 0;
    std::string nickname;
    Type::ChannelType channel{};

    RECORD(IdentifiableEntity, FIELD(shardId), FIELD(authObjectId), FIELD(nickname), FIELD(channel))
};

struct UserInfoEntity : IdentifiableEntity {
    std::string nickname;

    RECORD(IdentifiableEntity, FIELD(nickname))
};

}
