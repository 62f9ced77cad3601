/*
 * Sells one rank ticket through a popup. CreatePop looks the ticket up in the shop, keeps its
 * price and shows it; a tap on the button then leads to Purchase, which compares that same price
 * with the player's cash. With too little cash it offers the currency popup, otherwise it sends
 * the purchase and closes once the server accepts. The price must be read before the view is
 * filled or a tap can arrive, so the event is bound after it.
 */
#include "features/ranking/screens/popups/ranking_ticket_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "core/analytics/analyst.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/player/model/account.h"
#include "features/shop/model/shop_catalogue.h"
#include "features/shop/model/store.h"
#include "features/shop/screens/need_more_currency_pop.h"
#include "runtime/format.h"
#include "view/overlays/simple_indicator_view.h"
#include "widgets/common/text/dynamic_text_sizer.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::View::Pop::Content::Ranking {

REGISTER_COMPONENT(RankingTicketPopView, purchaseButton, Optional(sizer), needCountText);

void RankingTicketPopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(purchaseButton, Event::Touch_Purchase);
}

void RankingTicketPopView::SetView(int32_t price) {
    needCountText->SetText(Format("{0:N0}", price));
    // The sizer is optional in the template. It runs after the text is set because it has to
    // measure the new number.
    if (sizer) sizer->UpdateTextSize();
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::AnalystSpentReason;
using Model::Domain::Type::ItemType;
using Model::Service::Implement::Analyst;
using Model::Service::Implement::ClientErrorLogHandler;

bool RankingTicketPop::Show() {
    // A popup that is already open is used again; only a missing or closed one is opened first.
    if (!Current() || !Current()->IsOpened()) {
        if (!Open(true)) return false;
    }
    // Current() is asked again because Open may just have replaced what it returned above.
    return Current() && DynamicPop::Show(true);
}

bool RankingTicketPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    // The shop's items are asked for only while they are loaded. Data not loaded and a ticket
    // missing from the catalogue both end as null, and so in the same logged failure.
    const Ref<ShopItem> item = ShopItem::IsOpened() ? ShopItem::GetData(RankingTicketId) : nullptr;
    if (!item) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RankingTicketController_Init_Null_ItemData);
        return false;
    }
    price = item->Price();
    BindEvent(View::Pop::Content::Ranking::RankingTicketPopView::Event::Touch_Purchase,
              {this, &RankingTicketPopInstance::Purchase});
    CastedView()->SetView(price);
    return true;
}

void RankingTicketPopInstance::Purchase() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // Cash equal to the price is enough: at a price of 50, 50 goes on to the purchase and 49
    // brings up the currency popup. On Yes there this popup closes too; on another answer it
    // stays.
    if (Account::Cash() < price) {
        NeedMoreCurrencyPop::Show(ItemType::Cash, {this, [this](SystemPopResult result) {
                                      if (result == SystemPopResult::Yes) Hide();
                                  }});
        return;
    }
    View::SimpleIndicatorView::Show(1.5f);
    Store::HttpPurchase(RankingTicketId, Store::ShopType::Item, {this, [this](Store::HttpResult result) {
                            // Hidden before the result is looked at, so that a failed purchase
                            // does not leave the indicator up. After a failure the popup stays
                            // open and the player can try again.
                            View::SimpleIndicatorView::Hide();
                            if (result != Store::HttpResult::OK) return;
                            View::Common::TopView::UpdateAllCurrency(nullptr);
                            // Reported only after the server's OK, so that refused purchases do
                            // not count as spending.
                            Analyst::UseJewel(AnalystSpentReason::ShopBuy_RankTicket, price);
                            Hide();
                        }});
}

}
