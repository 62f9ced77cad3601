#include "runtime/text/particle.h"

#include <gtest/gtest.h>

#include "runtime/any.h"
#include "runtime/format.h"

namespace {

TEST(KoreanParticle, FollowsTheSoundThatTheWordEndsIn) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        // A final consonant or none; either form of the pair may be written.
        {"책", "을", "을"},
        {"노래", "을", "를"},
        {"책", "를", "을"},
        {"소모임", "이", "이"},
        {"부마스터", "이", "가"},
        {"멤버", "가", "가"},
        {"민준", "아", "아"},
        {"유나", "아", "야"},
        {"선생님", "예요", "이에요"},
        {"친구", "이에요", "예요"},
        {"친구", "이었어요", "였어요"},
        {"책", "이나", "이나"},
        {"노래", "이나", "나"},
        {"별", "이여", "이여"},
        {"노래", "이여", "여"},
        // ㄹ takes 로 as a vowel does, and the other particles as a consonant does.
        {"책", "으로", "으로"},
        {"마스터", "으로", "로"},
        {"셀", "으로", "로"},
        {"셀", "을", "을"},
        {"셀", "과", "과"},
        {"책", "로써", "으로써"},
        {"물", "으로서", "로서"},
        // Numbers as they are said: 삼, 이, 일, 칠, 영, 십, 천, 이만, 삼십만, 일조, 일 점 오, 퍼센트.
        {"3", "이", "이"},
        {"2", "이", "가"},
        {"1", "으로", "로"},
        {"1", "을", "을"},
        {"7", "으로", "로"},
        {"0", "이", "이"},
        {"10", "를", "을"},
        {"1,000", "으로", "으로"},
        {"골드 1,500", "으로", "으로"},
        {"20000", "를", "을"},
        {"300,000", "이", "이"},
        {"1000000000000", "이", "가"},
        {"1.5", "를", "를"},
        {"2.0", "으로", "으로"},
        {"50%", "를", "를"},
        {"Lv.4", "가", "가"},
        // Latin letters: spelled out when capitals or alone, said as a word otherwise.
        {"A", "을", "를"},
        {"L", "으로", "로"},
        {"M", "이", "이"},
        {"R", "과", "과"},
        {"MVP", "을", "를"},
        {"DJ", "으로", "로"},
        {"Club", "을", "을"},
        {"Rock", "이", "이"},
        {"Game", "은", "은"},
        {"Cool", "으로", "로"},
        {"Nuvo", "와", "와"},
        {"Star", "과", "와"},
        {"light", "을", "를"},
        // What follows the word and is not read: markup, brackets, marks, emoji, spaces.
        {"<size=52><color=#138775FF>활동 점수</color></size>", "을", "를"},
        {"[별빛합창단]", "를", "을"},
        {"'노래'", "을", "를"},
        {"보스!", "이", "가"},
        {"별빛🌟 ", "은", "은"},
        {"1 < 2 >", "이", "가"},
        // Letters of the alphabet by their names, and kana by their sound.
        {"ㅋㅋ", "을", "을"},
        {"ㄹ", "으로", "로"},
        {"ㅏ", "이", "가"},
        {"さくら", "를", "를"},
        {"ラーメン", "이", "이"},
        // Nothing that can be read: both forms, as Korean writes them when the word is unknown.
        {"", "을", "을(를)"},
        {"★", "이", "이(가)"},
        {"東京", "으로", "(으)로"},
        {"Ωμέγα", "이나", "(이)나"},
        {"東京", "여", "(이)여"},
        {"東京", "은", "은(는)"},
    };
    for (const auto& [before, written, expected] : cases) {
        EXPECT_EQ(ParticleAfter(before, written), expected) << before << " + " << written;
    }
}

TEST(KoreanParticle, LeavesWhatIsNoVaryingParticle) {
    for (const char* written : {"", "도", "의", "에", "만", "을를", "X"}) {
        EXPECT_EQ(ParticleAfter("책", written), std::nullopt) << written;
    }
}

TEST(KoreanParticle, IsChosenByFormatAfterTheValuesAreIn) {
    EXPECT_EQ(Format("{0}님이 {1}{이} 되었어요.", "누보", "부마스터"), "누보님이 부마스터가 되었어요.");
    EXPECT_EQ(Format("{0}님을 {1}{으로} 올릴까요?", "누보", "명예 멤버"), "누보님을 명예 멤버로 올릴까요?");
    EXPECT_EQ(Format("[{0}]{를} 취소할까요?", "별빛합창단"), "[별빛합창단]을 취소할까요?");
    EXPECT_EQ(Format("골드 {0:N0}{으로} 바꿨어요", 20000), "골드 20,000으로 바꿨어요");
    EXPECT_EQ(Format("{0,-4}{를}", "셀"), "셀   을");
    EXPECT_EQ(Format("{{을}} {0}", "책"), "{을} 책");
    EXPECT_EQ(Format("{0}{을}", List<Any>{Any(std::string("노래"))}), "노래를");
    EXPECT_THROW(Format("{0}{도}", "책"), FormatException);
}

}
