#pragma once

#include "content/domain/entity/account_entities.h"
#include "runtime/time/date_time.h"

namespace Program::Presents::PopupController {

/// Tells a banned player how long the ban lasts, or that it is for good, and quits when they confirm.
class UserBanPop {
public:
    /// The end that marks a permanent ban: 3000-01-01 00:00 on the game's clock.
    static constexpr int64_t ForeverEndAt = 32503647600000;

    /// Shows nothing while a ban dialog is up.
    static void Show(const Ref<Model::Domain::Entity::LoginRestrict>& loginRestrict);
    /// The days left, counting the day under way: a ban that ends in 10 hours has 1 left, in 30 hours 2.
    static int32_t DaysLeft(int64_t endAt, DateTime now);
    static bool IsShown() { return shownId != -1; }

private:
    static inline int64_t shownId = -1;
};

}
