/*
 * The ticket popup's view, its instance and the holder that callers use. The instance owns the
 * price and pushes it into the view with SetView, while the view sends back only the tap on its
 * purchase button.
 */
#pragma once

#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Engine {
class Button;
class Text;
}

namespace Program::View::Extensions {
class DynamicTextSizer;
}

namespace Program::View::Pop::Content::Ranking {

// Empty because the price reaches the view through SetView and not through the view data.
struct RankingTicketPopViewData : Presents::PopupController::BasePopViewData {};

/// One rank ticket offered for cash, when a match is asked for with none left.
class RankingTicketPopView : public Presents::PopupController::GenericBasePopView<RankingTicketPopViewData> {
    COMPONENT(RankingTicketPopView, Presents::PopupController::GenericBasePopView<RankingTicketPopViewData>);

public:
    enum class Event { Touch_Purchase };

    void OnCreate() override;
    void SetView(int32_t price);

private:
    Handle<Engine::Button> purchaseButton;
    Handle<View::Extensions::DynamicTextSizer> sizer;
    Handle<Engine::Text> needCountText;
};

}

namespace Program::Presents::PopupController {

class RankingTicketPopInstance
    : public GenericBasePop<View::Pop::Content::Ranking::RankingTicketPopView,
                            View::Pop::Content::Ranking::RankingTicketPopViewData> {
public:
    /// The shop's catalogue code of one rank ticket.
    static constexpr int64_t RankingTicketId = 200200;

    int32_t Price() const { return price; }

protected:
    std::string TemplatePath() const override { return "ranking/popup/ranking_ticket_pop_view"; }
    bool CreatePop() override;

private:
    void Purchase();

    // Stays at -1 until CreatePop has found the ticket in the shop, so Price() means something
    // only after that.
    int32_t price = -1;
};

class RankingTicketPop : public DynamicPop<RankingTicketPopInstance> {
public:
    static bool Show();
};

}
