#pragma once

#include "runtime/time/date_time.h"
#include "view/base/base_view.h"

namespace Program::View {
class UILocale;
}

namespace Program::View::Content::Common {

/// A label of the time left until a deadline, in the wording of the area that shows it, that hides itself and says
/// so when the time is up. It can also show a fixed duration.
class SimpleTimerView : public BaseView {
    COMPONENT(SimpleTimerView, BaseView);

public:
    enum class Type { None = -1, Ranking = 0, Community = 1, Shop = 3, ParcelBox = 4 };
    enum class Event { Expired };

    /// Counts down to `expiredAt` while `function` is set; a deadline that has passed, or "never", hides the label.
    void SetView(DateTime expiredAt, Type type, bool function);
    /// Shows `minutes` as a duration; nothing for `None`.
    void SetView(int minutes, Type type);
    void SetTime();
    void SetTime(int minutes);

    bool IsCounting() const { return function; }
    DateTime ExpiredAt() const { return expiredAt; }

    void OnFrame() override;
    void OnDestroy() override;

private:
    Handle<UILocale> locale;
    Type type = Type::None;
    bool function = false;
    DateTime expiredAt = DateTime::MinValue;
};

}
