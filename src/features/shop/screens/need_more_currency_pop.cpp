#include "features/shop/screens/need_more_currency_pop.h"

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

void NeedMoreCurrencyPop::Show(ItemType type, SystemPop::ResultDelegate resultCallback) {
    currencyType = type;
    switch (type) {
        case ItemType::Gold: ShowDialog(static_cast<Model::Domain::TextId>(Codes::SHOP_POP_NO_GOLD_TEXT), std::move(resultCallback)); return;
        case ItemType::Cash: ShowDialog(static_cast<Model::Domain::TextId>(Codes::SHOP_POP_NO_DIAMOND_TEXT), std::move(resultCallback)); return;
        case ItemType::Ticket: ShowDialog(static_cast<Model::Domain::TextId>(Codes::SHOP_POP_NO_TICKET_TEXT), std::move(resultCallback)); return;
        case ItemType::FashionCoupon:
            View::Toast::Show(View::UILocale::Data(static_cast<Model::Domain::TextId>(Codes::SHOP_POP_NO_FASHION_TICKET_TEXT)), nullptr, 1, true);
            return;
        default:
            View::Toast::Show(View::UILocale::Data(static_cast<Model::Domain::TextId>(Codes::SHOP_POP_NO_CURRENCY_TEXT)), nullptr, 1, true);
            return;
    }
}

bool NeedMoreCurrencyPop::AsksWithDialog(ItemType type) {
    return type == ItemType::Gold || type == ItemType::Cash || type == ItemType::Ticket;
}

void NeedMoreCurrencyPop::ShowDialog(Model::Domain::TextId title, SystemPop::ResultDelegate resultCallback) {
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
    key = SystemPop::Show(Locale::Get(title, ""), Locale::Get(static_cast<Model::Domain::TextId>(Codes::SHOP_POP_NO_GAMEMONEY_TEXT), ""),
                          SystemPopBtnStyle::OkCancel, false, SystemPopIconType::Money, onResult);
    // The money picture is that of the currency that is short.
    SystemPop::SetIconPicture(key, PurchasementInputFieldPop::GetSpriteBy(CurrencyType()));
    App::RemoveExtraCloseEvent(CloseKey);
    App::AddExtraCloseEvent(CloseKey, [] { Hide(); });
}

void NeedMoreCurrencyPop::Hide() {
    App::RemoveExtraCloseEvent(CloseKey);
    if (key != -1) SystemPop::Hide(key);
    key = -1;
}

}
