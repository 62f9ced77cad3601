/*
 * Puts the sample's two coupons into the store through Coupons::Add, each with one item and the
 * mailbox's unlimited expiry.
 */
#include "content/domain/code/locale_code.h"
#include "server/store/coupons.h"
#include "server/store/mailbox.h"
#include "server/store/store.h"

namespace Program::Server {

void SeedCoupons(Database& database) {
    namespace LocaleCode = Model::Domain::Code::LocaleCode;
    // Item 50 is the sample's starry box and item 20 its welcome bundle.
    const Coupons::Coupon coupons[] = {
        {.serial = "NUVO2027", .campaign = 1, .subject = LocaleCode::MAILBOX_MAIL_TITLE_FORUM_COUPON, .itemId = 50,
         .quantity = 1, .expiresAt = Mailbox::Unlimited},
        {.serial = "HELLONUVO", .campaign = 2, .subject = LocaleCode::MAILBOX_MAIL_TITLE_HOMEPAGE_EARLYBIRD_COUPON,
         .itemId = 20, .quantity = 1, .expiresAt = Mailbox::Unlimited},
    };
    // The loop takes whatever the array holds, so a further coupon needs only its own entry above.
    for (const Coupons::Coupon& coupon : coupons) Coupons::Add(database, coupon);
}

}
