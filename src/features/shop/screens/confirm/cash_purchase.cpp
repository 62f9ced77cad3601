/*
 * Builds the one-button notice for a refused cash purchase from two localized texts, each
 * requested with a Korean text beside it, and hands back what SystemPop::Show returns.
 */
#include "features/shop/screens/confirm/cash_purchase.h"

#include "content/services/locale.h"
#include "popup/system/system_pop.h"

namespace Program::Presents::PopupController {

using Codes = Model::Domain::Code::LocaleCode::Codes;
using Model::Service::Content::Locale;

int64_t CashPurchase::ShowRefused() {
    return SystemPop::Show(Locale::Get(static_cast<Model::Domain::TextId>(Codes::SHOP_POP_PACKAGE_CHECK_TITLE_FAIL), "살 수 없어요"),
                           Locale::Get(RefusedText, "이 컴퓨터에서는 현금 결제를 받지 않아요."), SystemPopBtnStyle::Ok, true,
                           SystemPopIconType::Money, nullptr);
}

}
