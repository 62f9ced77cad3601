/*
 * Checks the signed tokens that carry a play result: the JSON that a payload writes, the signing
 * and verifying of its three parts, and the generator that joins these steps. The key is a seed
 * followed by the number of a time window, so a token is judged by its age as well as by its
 * signature. Verify returns the payload, or an empty result on refusal.
 */
#include <gmock/gmock.h>

#include "core/app/build_settings.h"
#include "features/stage/model/play_result_token.h"
#include "features/stage/model/token_rules.h"
#include "runtime/crypto/crypto.h"

namespace Program::Model::Service::Content::JWTHelper {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr int64_t WindowMs = 600'000;

// Counts parts from 0. For the last one no further dot is found, and substr cuts the oversized
// length at the end of the token.
std::string Part(const std::string& token, int index) {
    size_t begin = 0;
    for (int skip = 0; skip < index; ++skip) begin = token.find('.', begin) + 1;
    return token.substr(begin, token.find('.', begin) - begin);
}

TEST(PlayResultTokenTest, APayloadWritesItsMembersInOrderAndOnlyThose) {
    InGameResultPayload payload(Payload::IssuerType::production, Payload::SubjectType::Stage, 1234, 987654,
                                List<double>{1, 0, 35.5}, 120);
    EXPECT_EQ(payload.ToToken(), R"({"iss":"production","sub":"Stage","so":1234,"s":987654,"mv":[1.0,0.0,35.5],"gg":120})");

    InGameResultPayload unset;
    unset.MissionValues = List<double>();
    EXPECT_EQ(unset.ToToken(), R"({"iss":"development","sub":"Stage","so":-1,"s":-1,"mv":[],"gg":-1})");

    InGameResultPayload streaming(Payload::IssuerType::qa, Payload::SubjectType::Raduv, 7, 10, std::nullopt, -1);
    const std::string without = streaming.ToToken();
    streaming.Difficult = Domain::Type::DifficultType::Hard;
    // Setting Difficult leaves the text as it was, so it is no part of the token. Missing mission
    // values are written as three zeros, unlike the empty list above, which stays [].
    EXPECT_EQ(streaming.ToToken(), without);
    EXPECT_THAT(without, HasSubstr(R"("mv":[0.0,0.0,0.0])"));
}

TEST(PlayResultTokenTest, ATokenIsSignedBeforeItsCharactersAreSwapped) {
    const std::string key = TokenRules::SigningKey("seed", 42);
    EXPECT_EQ(key, "seed42");
    // Chosen so that the parts hold "+" and "/" before the swap.
    const std::string header = R"({"alg":"HS256","typ":"JWT"})", payload = R"({"a":"?>?>~~~"})";
    const std::string token = TokenRules::Sign(header, payload, key);
    EXPECT_THAT(token, Not(HasSubstr("/")));
    EXPECT_THAT(token, Not(HasSubstr("+")));
    // The Base64 text of this header has no character to swap, so it appears unchanged.
    EXPECT_EQ(Part(token, 0), Crypto::ToBase64(header));
    const std::string standard = Crypto::ToBase64(header) + "." + Crypto::ToBase64(payload);
    EXPECT_THAT(Crypto::ToBase64(payload), HasSubstr("/"));
    std::string signature = Part(token, 2);
    // Turns the swapped characters back before decoding. The result matches an HMAC over the
    // unswapped parts, which shows that signing comes first.
    std::ranges::replace(signature, '_', '/');
    std::ranges::replace(signature, '-', '+');
    EXPECT_EQ(Crypto::FromBase64(signature), Crypto::HmacSha256(key, standard));
    // The 32 bytes of the HMAC take 44 Base64 characters, the last of them padding, which the
    // token keeps.
    EXPECT_EQ(signature.back(), '=');
}

TEST(PlayResultTokenTest, TheKeyFollowsTheTimeWindow) {
    const struct {
        int64_t timeMs, window;
    } cases[] = {{-1, 0}, {0, 0}, {WindowMs - 1, 0}, {WindowMs, 1}, {5 * WindowMs + 3, 5}};
    for (const auto& [timeMs, window] : cases) EXPECT_EQ(TokenRules::WindowOf(timeMs, WindowMs), window) << timeMs;

    const std::string header = R"({"alg":"HS256","typ":"JWT"})", payload = R"({"so":1})";
    const auto signedIn = [&](int64_t window) { return TokenRules::Sign(header, payload, TokenRules::SigningKey("s", window)); };
    EXPECT_EQ(signedIn(3), signedIn(3));
    EXPECT_NE(Part(signedIn(3), 2), Part(signedIn(4), 2));

    // This time lies in window 10. Tokens of windows 10 and 9 pass, so one signed just before a
    // change of window still holds, while 8 is too old and 11 lies ahead.
    const int64_t now = 10 * WindowMs + 5;
    EXPECT_TRUE(TokenRules::Verify(signedIn(10), "s", WindowMs, now));
    EXPECT_TRUE(TokenRules::Verify(signedIn(9), "s", WindowMs, now));
    EXPECT_FALSE(TokenRules::Verify(signedIn(8), "s", WindowMs, now));
    EXPECT_FALSE(TokenRules::Verify(signedIn(11), "s", WindowMs, now));
    EXPECT_FALSE(TokenRules::Verify(signedIn(10), "t", WindowMs, now));
    EXPECT_EQ(TokenRules::Verify(signedIn(10), "s", WindowMs, now)->ToString(), payload);
}

TEST(PlayResultTokenTest, TheGeneratorSignsWithTheBuildsSeedAndRefusesWhatItCannotSign) {
    const Header header;
    InGameResultPayload payload(Payload::IssuerType::production, Payload::SubjectType::Stage, 5, 6, std::nullopt, 7);
    const std::string token = TokenGenerator::GetToken(&header, &payload);
    // Without a synchronised clock the window reads 0.
    const auto& settings = BuildSettings::Current();
    const auto verified = TokenRules::Verify(token, settings.tokenSeed, settings.tokenWindowMs, 0);
    ASSERT_TRUE(verified);
    EXPECT_EQ(verified->ToString(), payload.ToToken());

    EXPECT_EQ(TokenGenerator::GetToken(nullptr, &payload), "");
    EXPECT_EQ(TokenGenerator::GetToken(&header, nullptr), "");
}

}
}
