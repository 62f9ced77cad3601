#pragma once

#include <cmath>
#include <optional>

#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/scene/rect_transform.h"
#include "foundation/namespaces.h"
#include "runtime/time/date_time.h"
#include "widgets/common/utility/locale_text.h"

namespace Program::View::Extensions {

/// Shared view functions: the back-key switch, nearness tests, views made from templates, and the texts of times
/// left and gone by, all against the server clock. A `now` left out is the server clock's time.
class ViewUtility {
public:
    using Time = std::optional<DateTime>;

    /// Whether the back key is handled at all.
    static bool IsEnableBack();
    static void SetIsEnableBack(bool value);

    static bool Approximately(float instance, float target, float epsilon) {
        return std::fabs(instance - target) <= epsilon;
    }
    static bool Approximately(Vector2 instance, Vector2 target, float epsilon) {
        return (instance - target).Magnitude() <= epsilon;
    }
    static bool Approximately(Vector3 instance, Vector3 target, float epsilon) {
        return (instance - target).Magnitude() <= epsilon;
    }
    /// Whether the two fall in different whole seconds.
    static bool CompareSecond(DateTime timeA, DateTime timeB) {
        return timeA.Ticks() / TimeSpan::TicksPerSecond != timeB.Ticks() / TimeSpan::TicksPerSecond;
    }

    /// Replaces the parent's children that carry a T by a new copy of the template at `path`, and gives its T; nothing
    /// when the template is missing or has none.
    template <class T>
    static Handle<T> CreatePrefab(const Handle<Node>& parent, std::string_view path, bool = false) {
        if (parent) {
            const List<Handle<Node>> children = parent->Children();
            for (int i = children.Count() - 1; i >= 0; --i) {
                if (children[i] && children[i]->template GetComponent<T>()) children[i]->DestroyNow();
            }
        }
        const Ref<Template> prefab = Resources::Load<Template>(path);
        if (!prefab || !prefab->Root()->template GetComponent<T>()) return nullptr;
        const Handle<T> view = prefab->Instantiate<T>(parent);
        if (!view) return nullptr;
        CopyLayout(prefab->Root()->Placement(), view->GetNode()->Placement());
        view->GetNode()->SetActive(true);
        return view;
    }

    // Times left: more than one whole unit of the largest unit shown, else the next.
    static LocaleText LocaleTimeRemainClothes(bool unlimited, DateTime expire, Time now = {});
    static LocaleText LocaleTimeRemainMessenger(bool unlimited, DateTime expire, Time now = {});
    static LocaleText LocaleTimeRemainShop(bool unlimited, DateTime expire, Time now = {});
    static LocaleText LocaleTimeRemainCommunity(DateTime end, Time now = {});
    /// Until the next free purchase; a day or more shows in hours.
    static LocaleText LocaleTimeRemainDaily(DateTime nextPurchaseAt, Time now = {});
    /// How long ago, in the largest whole unit; a time in the future is "just now".
    static LocaleText LocaleTimeAgo(DateTime createdAt, Time now = {});
    static bool IsExpiredTime(DateTime expiredAt, Time now = {});

    /// The picture of an event box's item in its sprite list: cells of the four grades, then their bonus kinds; -1
    /// for any other kind.
    static int GetEventBoxItemTypeToSpriteIndex(int32_t type);

    /// Steps of "more than one unit": four ids from days to seconds, and what a span of a second or less shows.
    struct Ladder {
        Model::Domain::TextId days, hours, minutes, seconds;
        LocaleText end;
    };
    static LocaleText LadderText(const Ladder& ladder, TimeSpan span);
    static DateTime Now(Time now);

private:
    static void CopyLayout(const RectTransform& from, RectTransform& to);
};

/// Ranks: the club tier of a place, and the texts of places and percentages.
class RankViewUtility {
public:
    /// 7 for no rank, 6 for the first hundred places, then by the share of the field: 5 to 1, and 0 past 65 %.
    static int GetCommunityTierByRank(double rank);
    /// The grade a player reads: 26 for the lowest system grade, 0 for the top.
    static int ConvertViewRankGrade(int grade) { return 26 - grade; }
    /// The badge tier of a system grade: 0 for the lowest grade, 1 to 5 for five grades each, 6 for the top.
    static int GetTierByGrade(int grade);
    static LocaleText LocaleTimeRemainOnTheAnvil(DateTime expire, ViewUtility::Time now = {});
    static LocaleText LocaleTimeRemainRanking(DateTime end, ViewUtility::Time now = {});
    static LocaleText GetLocaleRank(double minRank, double maxRank);
    /// A share below 1 as a percentage, else a place.
    static LocaleText GetLocaleRank(double rank);
    static LocaleText GetLocaleRankPercentage(double rank);
    static LocaleText GetLocaleRankTop(double rank);
};

/// Parcel boxes: the time until a box opens, and the rewards left in it.
class ParcelBoxViewUtility {
public:
    static LocaleText LocaleTimeRemainParcelBox(DateTime expire, ViewUtility::Time now = {});
    static LocaleText LocaleTimeRemainParcelBox(int32_t lockMinutes);
    static LocaleText LocaleRemainRewardCount(int32_t count);
};

}
