/*
 * Spends one ticket as a gift of -1 and pushes the transaction to the reply; where the rules have
 * no ticket item, a start costs nothing.
 */
#include "server/play_ticket.h"

#include "server/call.h"
#include "server/store/holdings.h"

namespace Program::Server {

void PayPlayTicket(Call& call) {
    const auto ticket = call.Rules().FirstOf(Model::Domain::Type::ItemType::Ticket);
    if (!ticket) return;
    const auto spent = Holdings::Give(call.Store(), call.Rules(), call.Player(), ticket->code, -1,
                                      Model::Domain::Type::ItemTransactionTagType::SPEND_TICKET_FROM_STAGE_START);
    call.Push(SpmAction::ActionType::ItemTransaction, Json::Array({Json(spent)}));
}

}
