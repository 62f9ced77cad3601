/*
 * Turns a worn outfit into JSON text and posts it as a chat message. Send builds the text through
 * Data, and the chat's reply then decides both whether the share is counted and what the caller
 * hears.
 */
#include "features/dressroom/screens/page/clothes_share.h"

#include "features/community/model/chat/chat_bridge.h"
#include "features/community/model/chat/chat_message.h"
#include "features/community/model/community_item.h"
#include "runtime/json/json.h"

namespace Program::Presents::Helper {

using namespace Model::Service::Content;
namespace Chat = Community::Chat;

std::string ClothesShare::Data(const ClothesSlot::PartsItems& wearing) {
    Json outfit = Json::Object();
    for (int place = 0; place < Clothes::PartsCount; ++place) {
        // An empty place is still written, so the message has the same properties whatever is
        // worn.
        const Ref<Clothes>& worn = wearing.At(place);
        outfit.Set("clothesSlot" + std::to_string(place), Json(std::to_string(worn ? worn->Code() : -1)));
    }
    return outfit.ToString();
}

void ClothesShare::Send(const ClothesSlot::PartsItems& wearing, Delegate<void(bool)> done) {
    Chat::ChatBridge::ChatBridgeHelper::SendMessage(
        "", Data(wearing), Model::Domain::Type::CommunityChatType::ShareClothes, [done](Ref<Chat::ChatMessage> sent) {
            // A null reply, or one without a bridge message, counts as not posted; ShareCoordi
            // needs the id from that bridge message.
            const bool posted = sent && sent->chatBridgeMessage;
            // The server counts the share; what it answers changes nothing here.
            if (posted) CommunityItem::ShareCoordi(sent->chatBridgeMessage->messageId, [](CommunityItem::Result) {});
            done.CallIfSet(posted);
        });
}

}
