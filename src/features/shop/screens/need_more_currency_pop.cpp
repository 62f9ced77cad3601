/*
 * Tells the player that a price cannot be paid, either with a dialog that can lead to the shop or
 * with a short toast. The currency type picks the way through DialogTitle, which Show and
 * AsksWithDialog both ask, so the two cannot disagree. The state is static: currencyType is set
 * before anything is shown, because the dialog's picture and its later jump to the shop read it,
 * and key holds the open dialog, with -1 for none.
 */
#include "features/shop/screens/need_more_currency_pop.h"

#include <optional>

#include "content/services/locale.h"
#include "core/app/app.h"
#include "features/shop/model/store.h"
#include "features/shop/screens/pop/shop_pop.h"
#include "popup/input/input_field_pop.h"
#include "view/overlays/toast.h"

namespace Program::Presents::PopupController {

using Model::Domain::Type::ItemType;
using Model::Service::App;
using Model::Service::Content::Locale;
using Model::Service::Content::Store;
using Codes = Model::Domain::Code::LocaleCode::Codes;

namespace {

/// The title of the dialog that a short currency opens; the others are told by a toast.
std::optional<Model::Domain::TextId> DialogTitle(ItemType type) {
    switch (type) {
        case ItemType::Gold: return static_cast<Model::Domain::TextId>(Codes::SHOP_POP_NO_GOLD_TEXT);
        case ItemType::Cash: return static_cast<Model::Domain::TextId>(Codes::SHOP_POP_NO_DIAMOND_TEXT);
        case ItemType::Ticket: return static_cast<Model::Domain::TextId>(Codes::SHOP_POP_NO_TICKET_TEXT);
        // An empty result is what sends Show to the toast, so a currency gets a dialog as soon as
        // it has a case here.
        default: return std::nullopt;
    }
}

}

void NeedMoreCurrencyPop::Show(ItemType type, SystemPop::ResultDelegate resultCallback) {
    currencyType = type;
    if (const std::optional<Model::Domain::TextId> title = DialogTitle(type)) {
        return ShowDialog(*title, std::move(resultCallback));
    }
    const auto toast =
        type == ItemType::FashionCoupon ? Codes::SHOP_POP_NO_FASHION_TICKET_TEXT : Codes::SHOP_POP_NO_CURRENCY_TEXT;
    View::Toast::Show(View::UILocale::Data(static_cast<Model::Domain::TextId>(toast)), nullptr, 1, true);
}

bool NeedMoreCurrencyPop::AsksWithDialog(ItemType type) { return DialogTitle(type).has_value(); }

void NeedMoreCurrencyPop::ShowDialog(Model::Domain::TextId title, SystemPop::ResultDelegate resultCallback) {
    // The callback hears every result before any navigation or hiding; results other than Cancel
    // and Yes do nothing more here.
    const SystemPop::ResultDelegate onResult = [resultCallback](SystemPopResult result) {
        resultCallback.CallIfSet(result);
        if (result == SystemPopResult::Cancel) {
            Hide();
        } else if (result == SystemPopResult::Yes) {
            Store::Trace().Start(Store::TraceData::FromType::NeedMoreCurrencyPopup);
            ShopPop::ShowCurrency(CurrencyType());
            Hide();
        }
    };
    // The message asks whether to go to the shop, so the button that goes says so; the cancel button stays behind.
    key = SystemPop::Show(Locale::Get(title, ""),
                          Locale::Get(static_cast<Model::Domain::TextId>(Codes::SHOP_POP_NO_GAMEMONEY_TEXT), ""),
                          SystemPopBtnStyle::OkCancel, false, SystemPopIconType::Money,
                          Locale::Get(static_cast<Model::Domain::TextId>(Codes::SHOP_POP_NO_GAMEMONEY_BTN), "채우러 가기"),
                          "", nullptr, nullptr, onResult);
    // The money picture is that of the currency that is short.
    SystemPop::SetIconPicture(key, PurchasementInputFieldPop::GetSpriteBy(CurrencyType()));
    // Removing first leaves one handler under CloseKey when the dialog is shown again without a
    // Hide between.
    App::RemoveExtraCloseEvent(CloseKey);
    App::AddExtraCloseEvent(CloseKey, [] { Hide(); });
}

void NeedMoreCurrencyPop::Hide() {
    App::RemoveExtraCloseEvent(CloseKey);
    if (key != -1) SystemPop::Hide(key);
    // Resetting the key lets Hide be called twice: the second call finds -1 and leaves SystemPop
    // alone.
    key = -1;
}

}
