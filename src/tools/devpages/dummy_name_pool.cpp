/*
 * Builds a nickname from a randomly drawn table name and fills it up with random decimal digits to
 * the configured maximum. Separately, it measures the table's shortest, longest and average name
 * once and serves the results through three getters. Both parts count in UTF-16 units, because the
 * size of a string_view would count bytes, of which a Korean syllable takes several.
 */
#include "tools/devpages/dummy_name_pool.h"

#include <array>
#include <limits>
#include <string_view>

#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "runtime/random.h"
#include "runtime/text/utf8.h"

namespace Program::Model::Service::Content {

namespace {

namespace ConfigCode = Domain::Code::ConfigCode;

/// A few names come more than once, and are drawn that much more often.
constexpr std::array<std::string_view, 224> Names{
    "별", "달", "해", "구름", "바람", "하늘", "노을", "새벽", "봄비", "은하",
    "파도", "숲", "꽃잎", "나비", "고래", "토끼", "여우", "고양이", "강아지", "다람쥐",
    "펭귄", "곰돌이", "사슴", "리듬", "멜로디", "박자", "노래", "피아노", "기타", "드럼",
    "하모니", "음표", "템포", "비트", "소나타", "왈츠", "캔디", "쿠키", "바람", "젤리",
    "마카롱", "말랑바람", "새콤나비", "용감해", "씩씩멜로디", "말랑드럼", "푸른사슴", "달콤기타", "펭귄", "씩씩하모니",
    "느긋소나타", "새콤쿠키", "포근피아노", "느긋곰돌이", "빨간토끼", "달콤쿠키", "용감마카롱", "따뜻템포", "작은왈츠", "따뜻토끼",
    "달콤바람", "반짝노을", "빨간소나타", "새콤꽃잎", "하늘", "용감하늘", "몽글새벽", "상큼멜로디", "노란비트", "노을",
    "씩씩왈츠", "보송꽃잎", "씩씩하늘", "보송노래", "새콤음표", "싱그해", "반짝다람쥐", "하얀토끼", "몽글음표", "푸른음표",
    "푸른노을", "펭귄", "달콤음표", "포근은하", "빨간쿠키", "보송하모니", "노란음표", "씩씩피아노", "몽글강아지", "상큼쿠키",
    "포근파도", "달콤소나타", "씩씩숲", "느긋템포", "졸린토끼", "몽글템포", "씩씩강아지", "따뜻노을", "푸른별", "하얀별",
    "푸른곰돌이", "하얀곰돌이", "용감구름", "작은곰돌이", "느긋젤리", "용감고래", "몽글피아노", "반짝멜로디", "푸른고양이", "용감봄비",
    "싱그여우", "포근곰돌이", "수줍캔디", "새벽", "포근달", "싱그마카롱", "빨간템포", "상큼노래", "노란하모니", "수줍템포",
    "수줍달", "반짝토끼", "몽글비트", "졸린왈츠", "빨간캔디", "노란구름", "푸른마카롱", "씩씩비트", "몽글왈츠", "푸른노래",
    "노란템포", "빨간하모니", "펭귄", "느긋은하", "따뜻박자", "수줍멜로디", "하얀템포", "노란노을", "싱그비트", "수줍펭귄",
    "용감멜로디", "수줍별", "노란꽃잎", "보송드럼", "빨간나비", "느긋다람쥐", "수줍하늘", "달콤토끼", "포근음표", "느긋달",
    "작은새벽", "포근별", "졸린꽃잎", "졸린숲", "포근강아지", "보송펭귄", "하얀새벽", "싱그하모니", "졸린하모니", "하얀비트",
    "상큼바람", "노란노래", "몽글고양이", "푸른새벽", "포근고래", "하얀달", "상큼리듬", "느긋기타", "싱그노래", "구름",
    "반짝하모니", "빨간숲", "하얀하모니", "용감나비", "졸린별", "하얀사슴", "하얀피아노", "반짝여우", "하얀노을", "달콤하모니",
    "반짝고양이", "포근캔디", "빨간비트", "달콤리듬", "수줍소나타", "씩씩해", "작은해", "작은마카롱", "빨간바람", "포근왈츠",
    "작은템포", "푸른해", "새콤숲", "느긋고양이", "달콤강아지", "하얀기타", "노란젤리", "용감캔디", "노란마카롱", "푸른젤리",
    "상큼박자", "졸린쿠키", "느긋해", "졸린달", "반짝이는별빛", "말랑말랑젤리", "느긋한고양이", "용감한다람쥐", "새벽의멜로디", "구름위의피아노",
    "푸른바다고래", "새벽하늘의멜로디", "솔", "미", "라", "도", "레", "봄", "빛", "꿈",
    "결", "윤", "솜", "밤",
};

struct Lengths {
    // The minimum starts at the largest int and the maximum at 0, so the first name measured
    // replaces both.
    int min = std::numeric_limits<int>::max();
    int max = 0;
    int average = 0;
};

const Lengths& TableLengths() {
    // The table is constant, so one pass is enough: the lambda runs on the first call, and later
    // calls return the stored result.
    static const Lengths lengths = [] {
        Lengths found;
        int sum = 0;
        for (const std::string_view name : Names) {
            const int length = Utf16Length(name);
            found.min = std::min(found.min, length);
            found.max = std::max(found.max, length);
            sum += length;
        }
        // Integer division drops the fraction: lengths of 1, 2 and 4 would sum to 7 and average to
        // 2. The cast keeps the division between signed numbers.
        found.average = sum / static_cast<int>(Names.size());
        return found;
    }();
    return lengths;
}

}

std::string DummyNamePool::GetUniqueName() {
    Random& random = Random::Shared();
    // The draw relies on Range leaving out its upper bound: 224 would lie past the last name, just
    // as 10 in the loop below would lie past the digit 9.
    std::string name(Names[random.Range(0, static_cast<int32_t>(Names.size()))]);
    // The subtraction after this is done in 64 bits, because taking a length from the smallest
    // 32-bit integer would overflow.
    const int32_t longest = Config::GetInteger(ConfigCode::MAX_NICKNAME_LENGTH, Config::NoInteger, true);
    // With the key missing the smallest integer leaves no room for digits, and a long name is never cut.
    const int64_t digits = int64_t{longest} - Utf16Length(name);
    // Each digit is one UTF-16 unit, so the loop adds exactly the units that are missing: a
    // maximum of 10 and a name of 3 units give 7 digits. A count of zero or less adds none.
    for (int64_t digit = 0; digit < digits; ++digit) name += static_cast<char>('0' + random.Range(0, 10));
    return name;
}

int DummyNamePool::MinLength() { return TableLengths().min; }
int DummyNamePool::MaxLength() { return TableLengths().max; }
int DummyNamePool::AverageLength() { return TableLengths().average; }

}
