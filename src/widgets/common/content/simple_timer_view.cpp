/*
 * Writes a remaining time into a localized label, either as a countdown or as a fixed number of
 * minutes. The DateTime overload of SetView stores the deadline and `function`; while that flag is
 * set, OnFrame refreshes the text and ends the countdown once the deadline passes. The minutes
 * overload clears the flag, so its text is written once and left alone.
 */
#include "widgets/common/content/simple_timer_view.h"

#include "view/text/ui_locale.h"
#include "widgets/common/utility/view_utility.h"

namespace Program::View::Content::Common {

using Extensions::LocaleText;
using Extensions::ParcelBoxViewUtility;
using Extensions::RankViewUtility;
using Extensions::ViewUtility;

void SimpleTimerView::SetView(DateTime expiredAt, Type type, bool function) {
    if (expiredAt != DateTime::MaxValue && !ViewUtility::IsExpiredTime(expiredAt)) {
        this->expiredAt = expiredAt;
        this->type = type;
        // The text is written before the node is activated, so the label does not appear with an
        // old time.
        SetTime();
        this->function = function;
        if (!GetNode()->IsActiveSelf()) GetNode()->SetActive(true);
        return;
    }
    GetNode()->SetActive(false);
    this->function = false;
}

void SimpleTimerView::SetTime() {
    std::optional<LocaleText> text;
    switch (type) {
        case Type::Ranking: text = RankViewUtility::LocaleTimeRemainRanking(expiredAt); break;
        case Type::Community: text = ViewUtility::LocaleTimeRemainCommunity(expiredAt); break;
        case Type::Shop: text = ViewUtility::LocaleTimeRemainShop(false, expiredAt); break;
        case Type::ParcelBox: text = ParcelBoxViewUtility::LocaleTimeRemainParcelBox(expiredAt); break;
        default: break;
    }
    if (text && locale) locale->SetDatas(text->ToData());
}

void SimpleTimerView::SetView(int minutes, Type type) {
    function = false;
    expiredAt = DateTime::MinValue;
    this->type = type;
    SetTime(minutes);
}

void SimpleTimerView::SetTime(int minutes) {
    // Apart from `None`, the type makes no difference here: minutes use the parcel box wording.
    if (type == Type::None || !locale) return;
    locale->SetDatas(ParcelBoxViewUtility::LocaleTimeRemainParcelBox(minutes).ToData());
}

void SimpleTimerView::OnFrame() {
    if (!function) return;
    SetTime();
    if (!ViewUtility::IsExpiredTime(expiredAt)) return;
    // Clearing the flag first makes the event go out once per deadline.
    function = false;
    DoEvent(Event::Expired);
    GetNode()->SetActive(false);
}

void SimpleTimerView::OnDestroy() {
    locale = nullptr;
    RemoveEvent(Event::Expired);
    Base::OnDestroy();
}

REGISTER_COMPONENT(SimpleTimerView, locale);

}
