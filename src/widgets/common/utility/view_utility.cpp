/*
 * Builds the texts for times left, times gone by, ranks and parcel boxes, mostly as a table id
 * with its values, to be rendered later by LocaleText. Most countdowns subtract the current time
 * from a deadline, some after shifting it by a second, and hand the span to LadderText, which
 * picks the unit. Others use their own steps, because they need inclusive limits or a different
 * ending. The percentage and place texts are callbacks instead, since they combine table texts
 * with size markup.
 */
#include "widgets/common/utility/view_utility.h"

#include <cmath>

#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "core/pages/present.h"
#include "net/net_time.h"
#include "runtime/format.h"

namespace Program::View::Extensions {

using namespace Model::Domain::Code::LocaleCode;
using Model::Service::Content::Locale;

namespace {

const TimeSpan OneSecond = TimeSpan::FromSeconds(1);

/// The id's text, or the default while no table is open.
std::string TextOf(Model::Domain::TextId code, std::string_view fallback) {
    // The fallback is also handed to Get, so it serves with an open table too.
    return Locale::IsOpened() ? Locale::Get(code, fallback) : std::string(fallback);
}

}

// ViewUtility

bool ViewUtility::IsEnableBack() { return Core::Present::IsEnableBackButton(); }

void ViewUtility::SetIsEnableBack(bool value) { Core::Present::SetIsEnableBackButton(value); }

DateTime ViewUtility::Now(Time now) { return now ? *now : Core::NetTime::Time(); }

// CreatePrefab calls this after instantiating, so that the copy takes the layout of the template's
// root under its new parent.
void ViewUtility::CopyLayout(const RectTransform& from, RectTransform& to) {
    to.SetLocalPosition({});
    to.SetAnchoredPosition(from.AnchoredPosition());
    to.SetSizeDelta(from.SizeDelta());
    to.SetAnchors(from.AnchorMin(), from.AnchorMax());
    to.SetOffsets(from.OffsetMin(), from.OffsetMax());
    to.SetPivot(from.Pivot());
    to.SetLocalScale(from.LocalScale());
}

LocaleText ViewUtility::LadderText(const Ladder& ladder, TimeSpan span) {
    // Strictly more than one unit: a span of exactly a day shows as 0 hours and some minutes.
    if (span.TotalDays() > 1) return LocaleText::Of(ladder.days, span.Days(), span.Hours());
    // The values are the parts of the span, not totals: 90 minutes gives 1 and 30.
    if (span.TotalHours() > 1) return LocaleText::Of(ladder.hours, span.Hours(), span.Minutes());
    if (span.TotalMinutes() > 1) return LocaleText::Of(ladder.minutes, span.Minutes(), span.Seconds());
    if (span.TotalSeconds() > 1) return LocaleText::Of(ladder.seconds, span.Seconds());
    // Negative spans fail each test above and end here too, so a deadline long past needs no check
    // by the caller.
    return ladder.end;
}

// The second taken off adds to the ladder's own limit of one second: with 2 s to go the span is 1
// s, which is not more than one, so the expired text already shows.
LocaleText ViewUtility::LocaleTimeRemainClothes(bool unlimited, DateTime expire, Time now) {
    if (unlimited) return LocaleText::Of(DRESSROOM_POP_INFO_TIME_LIMITLESS);
    // A piece of clothing is gone in its last second.
    return LadderText({DRESSROOM_POP_INFO_TIME_REMAIN_LEVEL1, DRESSROOM_POP_INFO_TIME_REMAIN_LEVEL2,
                       DRESSROOM_POP_INFO_TIME_REMAIN_LEVEL3, DRESSROOM_POP_INFO_TIME_REMAIN_LEVEL4,
                       LocaleText::Of(DRESSROOM_POP_INFO_TIME_EXPIRED)},
                      (expire - OneSecond) - Now(now));
}

// The added second makes up for the ladder's limit: with 0.5 s to go the span is 1.5 s and shows
// 1, and the expired text comes exactly at `expire`.
LocaleText ViewUtility::LocaleTimeRemainMessenger(bool unlimited, DateTime expire, Time now) {
    if (unlimited) return LocaleText::Of(DRESSROOM_POP_INFO_TIME_LIMITLESS);
    return LadderText({MAILBOX_TITLE_TIME_REMAIN_LEVEL1, MAILBOX_TITLE_TIME_REMAIN_LEVEL2,
                       MAILBOX_TITLE_TIME_REMAIN_LEVEL3, MAILBOX_TITLE_TIME_REMAIN_LEVEL4,
                       LocaleText::Of(DRESSROOM_POP_INFO_TIME_EXPIRED)},
                      (expire + OneSecond) - Now(now));
}

LocaleText ViewUtility::LocaleTimeRemainShop(bool unlimited, DateTime expire, Time now) {
    if (unlimited) return LocaleText::Of(DRESSROOM_POP_INFO_TIME_LIMITLESS);
    return LadderText({SHOP_TIME_REMAIN_LEVEL1, SHOP_TIME_REMAIN_LEVEL2, SHOP_TIME_REMAIN_LEVEL3,
                       SHOP_TIME_REMAIN_LEVEL4, LocaleText::Of(DRESSROOM_POP_INFO_TIME_EXPIRED)},
                      (expire + OneSecond) - Now(now));
}

// Ends in the empty text rather than an expired one, so the label hides once `end` is reached.
LocaleText ViewUtility::LocaleTimeRemainCommunity(DateTime end, Time now) {
    return LadderText({FAMILY_TIME_REMAIN_LEVEL1, FAMILY_TIME_REMAIN_LEVEL2, FAMILY_TIME_REMAIN_LEVEL3,
                       FAMILY_TIME_REMAIN_LEVEL4, LocaleText::Empty()},
                      (end + OneSecond) - Now(now));
}

LocaleText ViewUtility::LocaleTimeRemainDaily(DateTime nextPurchaseAt, Time now) {
    const TimeSpan span = (nextPurchaseAt + OneSecond) - Now(now);
    // Days are folded into hours: a span of 1 day and 2 hours shows 26. The limit is inclusive, so
    // exactly 24 hours shows 24 and not 0.
    if (span.TotalHours() >= 24) return LocaleText::Of(SHOP_FREE_TIME_REMAIN_LEVEL1, span.Days() * 24 + span.Hours());
    if (span.TotalHours() > 1) return LocaleText::Of(SHOP_FREE_TIME_REMAIN_LEVEL2, span.Hours(), span.Minutes());
    if (span.TotalMinutes() > 1) return LocaleText::Of(SHOP_FREE_TIME_REMAIN_LEVEL3, span.Minutes(), span.Seconds());
    if (span.TotalSeconds() > 1) return LocaleText::Of(SHOP_FREE_TIME_REMAIN_LEVEL4, span.Seconds());
    return LocaleText::Empty();
}

LocaleText ViewUtility::LocaleTimeAgo(DateTime createdAt, Time now) {
    const TimeSpan span = Now(now) - createdAt;
    // Whole units, rounded down: 47 hours gives 1 day. The parts of a negative span are zero or
    // below, so a future time falls through to the last text.
    if (span.Days() >= 1) return LocaleText::Of(FAMILY_CHAT_TIME_LEVEL4, span.Days());
    if (span.Hours() >= 1) return LocaleText::Of(FAMILY_CHAT_TIME_LEVEL3, span.Hours());
    if (span.Minutes() >= 1) return LocaleText::Of(FAMILY_CHAT_TIME_LEVEL2, span.Minutes());
    return LocaleText::Of(FAMILY_CHAT_TIME_LEVEL1);
}

// Strict, so the moment of expiry itself does not yet count as expired.
bool ViewUtility::IsExpiredTime(DateTime expiredAt, Time now) { return expiredAt < Now(now); }

int ViewUtility::GetEventBoxItemTypeToSpriteIndex(int32_t type) {
    // Cells of the four grades are 0 to 3 and their bonus kinds 10 to 13; the prime cell, currencies and clothes have
    // no picture in this list.
    if (type >= 0 && type <= 3) return type;
    // Puts the bonus kinds right after the four grades: 10 to 13 become 4 to 7.
    if (type >= 10 && type <= 13) return type - 6;
    return -1;
}

// RankViewUtility

int RankViewUtility::GetCommunityTierByRank(double rank) {
    // The limits are single-precision values, as the sheets hold them, so a share of exactly 1 % is tier 4.
    if (rank <= 0) return 7;
    // One number carries two meanings: from 1 up it is a place, below 1 a share of the field.
    // Place 1 is therefore tier 6, not a share of 100 %, and place 150 passes all the limits below
    // and gets 0.
    if (rank >= 1 && rank <= 100) return 6;
    // The limits rise and the first match wins, so their order matters: 0.03 stops at tier 4
    // although it is also below the later ones.
    if (rank <= static_cast<double>(0.01f)) return 5;
    if (rank <= static_cast<double>(0.05f)) return 4;
    if (rank <= static_cast<double>(0.1f)) return 3;
    if (rank <= static_cast<double>(0.3f)) return 2;
    if (rank <= static_cast<double>(0.65f)) return 1;
    return 0;
}

// Turns the grade round, then rounds up in steps of five: grade 26 reads 0 and gives 6, grade 25
// reads 1 and gives 5, grade 1 reads 25 and gives 1, grade 0 reads 26 and gives 0.
int RankViewUtility::GetTierByGrade(int grade) {
    // Worked in single precision, as the season record does, so both agree on every grade.
    return 6 - static_cast<int>(std::ceil(static_cast<float>(ConvertViewRankGrade(grade)) / 5.0f));
}

LocaleText RankViewUtility::LocaleTimeRemainOnTheAnvil(DateTime expire, ViewUtility::Time now) {
    const TimeSpan span = expire - ViewUtility::Now(now);
    const auto text = [](int32_t value) { return ToText(value); };
    // The last second still counts as one, so the seconds show one more.
    if (span.TotalHours() >= 24) return LocaleText::Of(FAMILY_TIME_REMAIN_LEVEL1, text(span.Days()), text(span.Hours()));
    // Inclusive, unlike the ladder: exactly one hour shows 1 and 0.
    if (span.TotalMinutes() >= 60)
        return LocaleText::Of(FAMILY_TIME_REMAIN_LEVEL2, text(span.Hours()), text(span.Minutes()));
    if (span.TotalSeconds() >= 60)
        return LocaleText::Of(FAMILY_TIME_REMAIN_LEVEL3, text(span.Minutes()), text(span.Seconds() + 1));
    // With 0.4 s to go the part is 0 and shows as 1; from `expire` on the text is empty.
    if (span.TotalSeconds() > 0) return LocaleText::Of(FAMILY_TIME_REMAIN_LEVEL4, text(span.Seconds() + 1));
    return LocaleText::Empty();
}

LocaleText RankViewUtility::LocaleTimeRemainRanking(DateTime end, ViewUtility::Time now) {
    return ViewUtility::LadderText({FAMILY_TIME_REMAIN_LEVEL1, FAMILY_TIME_REMAIN_LEVEL2, FAMILY_TIME_REMAIN_LEVEL3,
                                    FAMILY_TIME_REMAIN_LEVEL4, LocaleText::Of(DRESSROOM_POP_INFO_TIME_EXPIRED)},
                                   (end + OneSecond) - ViewUtility::Now(now));
}

LocaleText RankViewUtility::GetLocaleRank(double minRank, double maxRank) {
    // Equal bounds read as a single grade, so 2 to 2 does not show as a range.
    if (minRank != maxRank) return LocaleText::Of(RANKING_POP_GROUP_REWARD_GRADE_OTHER, minRank, maxRank);
    return LocaleText::Of(RANKING_POP_GROUP_REWARD_GRADE_0, minRank);
}

LocaleText RankViewUtility::GetLocaleRank(double rank) {
    // Zero and negative ranks go to the percentage too, not to the places.
    return rank < 1 ? GetLocaleRankPercentage(rank) : GetLocaleRankTop(rank);
}

LocaleText RankViewUtility::GetLocaleRankPercentage(double rank) {
    // Anything outside the range reads as 100 %, while 0 stays 0 %.
    if (rank < 0 || rank >= 1) rank = 1;
    LocaleText text;
    // Rendered each time, so that a change of language shows.
    text.render = [rank] {
        // At most one decimal: 0.034 gives 3.4 and 0.05 gives 5. The size markup goes round the
        // formatted share, so it enlarges the percent sign as well.
        const std::string share = Format(TextOf(RANKING_TXT_GRADE_N, "{0}%"), ToText(rank * 100, "0.#"));
        return TextOf(RANKING_TXT_GRADE_TOP, "상위 ") + "<size=120>" + share + "</size>";
    };
    return text;
}

LocaleText RankViewUtility::GetLocaleRankTop(double rank) {
    LocaleText text;
    text.render = [rank] {
        // Here the markup goes round the number before the table's format is applied, so the words
        // about it keep their size.
        return Format(TextOf(RANKING_REWARD_POP_NUM, "{0}위"), Format("<size=130>{0:0}</size>", rank));
    };
    return text;
}

// ParcelBoxViewUtility

LocaleText ParcelBoxViewUtility::LocaleTimeRemainParcelBox(DateTime expire, ViewUtility::Time now) {
    const TimeSpan span = expire - ViewUtility::Now(now);
    if (span.TotalHours() >= 24) return LocaleText::Of(BOX_POP_INFO_TIME_REMAIN_LEVEL1, span.Days(), span.Hours());
    if (span.TotalMinutes() >= 60) return LocaleText::Of(BOX_POP_INFO_TIME_REMAIN_LEVEL2, span.Hours(), span.Minutes());
    if (span.TotalSeconds() >= 60)
        return LocaleText::Of(BOX_POP_INFO_TIME_REMAIN_LEVEL3, span.Minutes(), span.Seconds());
    // Stays at 0 once the time has passed, where other countdowns change to an expired or empty
    // text.
    return LocaleText::Of(BOX_POP_INFO_TIME_REMAIN_LEVEL4, span.TotalSeconds() > 0 ? span.Seconds() : 0);
}

LocaleText ParcelBoxViewUtility::LocaleTimeRemainParcelBox(int32_t lockMinutes) {
    const int32_t m = lockMinutes;
    // 1500 minutes are 1 day and 25 - 24 = 1 hour; minutes beyond the whole hour are dropped.
    if (m >= 1440) return LocaleText::Of(BOX_POP_INFO_TIME_REMAIN_LEVEL1, m / 1440, m / 60 - (m / 1440) * 24);
    if (m >= 60) return LocaleText::Of(BOX_POP_INFO_TIME_REMAIN_LEVEL2, m / 60, m % 60);
    // The 0 fills the seconds, as this text takes two values in the countdown above.
    if (m >= 1) return LocaleText::Of(BOX_POP_INFO_TIME_REMAIN_LEVEL3, m, 0);
    // Zero and negative minutes both show 0 seconds.
    return LocaleText::Of(BOX_POP_INFO_TIME_REMAIN_LEVEL4, 0);
}

LocaleText ParcelBoxViewUtility::LocaleRemainRewardCount(int32_t count) {
    return LocaleText::Of(MAILBOX_MAIL_OPEN_BOX_COUNT, count);
}

}
