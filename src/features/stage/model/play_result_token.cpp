/*
 * Turns a play's result into signed text. The header and payload each write their common fields
 * and then let a subclass add its own through _ToToken. The generator takes both JSON texts,
 * derives a key from the cached build seed and the current time window, signs, and wipes the key
 * again. Seed and key are static state shared by all calls, so the steps must run in the order
 * GetToken gives them.
 */
#include "features/stage/model/play_result_token.h"

#include "core/app/build_settings.h"
#include "core/app/versions.h"
#include "features/stage/model/token_rules.h"
#include "net/net_time.h"
#include "runtime/enum_names.h"

namespace Program::Model::Service::Content::JWTHelper {

std::string Header::ToToken() const {
    Json json = Json::Object();
    json.Set("alg", EnumName(Algorithm));
    json.Set("typ", EnumName(Type));
    _ToToken(json);
    return json.ToString();
}

std::string Payload::ToToken() const {
    Json json = Json::Object();
    json.Set("iss", EnumName(Issuer));
    json.Set("sub", EnumName(Subject));
    _ToToken(json);
    return json.ToString();
}

Payload::IssuerType Payload::CurrentIssuer() {
    // Before the versions service is open, the target comes from the build settings instead.
    const ReleaseTargetType target =
        Versions::IsOpened() ? Versions::ReleaseTarget() : BuildSettings::Current().releaseTarget;
    switch (target) {
        case ReleaseTargetType::QA: return IssuerType::qa;
        case ReleaseTargetType::Production: return IssuerType::production;
        default: return IssuerType::development;
    }
}

InGameResultPayload::InGameResultPayload(IssuerType issuer, SubjectType subject, int64_t sessionObjectId,
                                         int32_t score, const std::optional<List<double>>& missionValues,
                                         int32_t gimmickGold)
    : SessionObjectId(sessionObjectId), Score(score),
      MissionValues(missionValues ? *missionValues : List<double>{0, 0, 0}), GimmickGold(gimmickGold) {
    Issuer = issuer;
    Subject = subject;
}

void InGameResultPayload::_ToToken(Json& json) const {
    json.Set("so", SessionObjectId);
    json.Set("s", Score);
    Json values = Json::Array();
    // A default-constructed payload has no list at all, and value_or lets it write an empty array.
    for (const double value : MissionValues.value_or(List<double>())) values.Add(Json(value));
    json.Set("mv", std::move(values));
    json.Set("gg", GimmickGold);
}

std::string TokenGenerator::GetToken(const Header* header, const Payload* payload) {
    if (!header || !payload) return {};
    // Both texts are made before the key exists, which keeps the key's lifetime down to the
    // signing itself.
    const std::string headerJson = header->ToString();
    const std::string payloadJson = payload->ToString();
    InitSeedKey();
    CreateInstanceKey();
    std::string plain = *instanceKey;
    std::string token;
    // Another algorithm leaves the token empty but still runs through the wiping below.
    if (header->Algorithm == Header::EncryptionAlgorithm::HS256) token = TokenRules::Sign(headerJson, payloadJson, plain);
    TokenRules::Wipe(plain);
    DestroyInstanceKey();
    return token;
}

void TokenGenerator::InitSeedKey() {
    if (!seedKey) seedKey = BuildSettings::Current().tokenSeed;
}

void TokenGenerator::CreateInstanceKey() {
    DestroyInstanceKey();
    // With the network clock closed, the window is computed from -1.
    const int64_t timeMs = Core::NetTime::IsOpened() ? Core::NetTime::TimeMs() : -1;
    const int64_t window = TokenRules::WindowOf(timeMs, BuildSettings::Current().tokenWindowMs);
    // Dereferences the seed, so InitSeedKey has to run first.
    instanceKey = TokenRules::SigningKey(*seedKey, window);
}

void TokenGenerator::DestroyInstanceKey() {
    if (!instanceKey) return;
    // Wiping comes before the reset, because releasing a string does not overwrite its characters.
    TokenRules::Wipe(*instanceKey);
    instanceKey.reset();
}

}
