#pragma once

#include "features/player/model/obtaining_item.h"
#include "net/transport/http_client.h"

namespace Program::Model::Service::Content {

/// Takes the items that a season call's reply pushed: adds them to the client and drops the spent ones from the
/// transaction, which is what a popup may show. None for a reply that did not arrive.
Ref<ObtainingItem::ObtainTransaction> TakeReplyItems(const Ref<Core::Web::HttpHandler>& handle);

}
