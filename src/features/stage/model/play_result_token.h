#pragma once

#include <optional>
#include <string>

#include "content/domain/type/stage_types.h"
#include "runtime/json/json.h"
#include "runtime/list.h"

/// The signed result text of every counted play: a header and a payload, each as compact JSON, signed with the
/// build's token seed and the time window of the server's clock (see token_rules.h).
namespace Program::Model::Service::Content::JWTHelper {

class Header {
public:
    enum class EncryptionAlgorithm { HS256 };
    enum class TokenType { JWT };

    Header() = default;
    Header(EncryptionAlgorithm algorithm, TokenType type) : Algorithm(algorithm), Type(type) {}
    virtual ~Header() = default;

    /// {"alg":"HS256","typ":"JWT"}
    std::string ToToken() const;
    virtual std::string ToString() const { return ToToken(); }

    EncryptionAlgorithm Algorithm = EncryptionAlgorithm::HS256;
    TokenType Type = TokenType::JWT;

protected:
    virtual void _ToToken(Json&) const {}
};

class Payload {
public:
    enum class IssuerType { development, qa, production };
    enum class SubjectType { Stage, Rank, Raduv, Radadudir };

    virtual ~Payload() = default;

    /// "iss" and "sub" by name, then what the kind of result adds.
    std::string ToToken() const;
    virtual std::string ToString() const { return ToToken(); }

    /// The issuer of this build's release target.
    static IssuerType CurrentIssuer();

    IssuerType Issuer = IssuerType::development;
    SubjectType Subject = SubjectType::Stage;

protected:
    virtual void _ToToken(Json&) const {}
};

/// The result of one play: "so", "s", "mv" (one value per bonus mission) and "gg".
class InGameResultPayload : public Payload {
public:
    InGameResultPayload() = default;
    /// Without values, three zeros.
    InGameResultPayload(IssuerType issuer, SubjectType subject, int64_t sessionObjectId, int32_t score,
                        const std::optional<List<double>>& missionValues, int32_t gimmickGold);

    int64_t SessionObjectId = -1;
    int32_t Score = -1;
    std::optional<List<double>> MissionValues;
    /// Set by the streaming mode; not written into the text.
    Domain::Type::DifficultType Difficult = Domain::Type::DifficultType::Easy;
    int32_t GimmickGold = -1;

protected:
    void _ToToken(Json& json) const override;
};

/// Signs results on the main thread.
class TokenGenerator {
public:
    /// Empty without a header or a payload, or for an algorithm other than HS256.
    static std::string GetToken(const Header* header, const Payload* payload);

private:
    static void InitSeedKey();
    static void CreateInstanceKey();
    static void DestroyInstanceKey();

    static inline std::optional<std::string> seedKey;
    static inline std::optional<std::string> instanceKey;
};

}
