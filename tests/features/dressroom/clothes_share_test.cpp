/*
 * Sends an outfit into a club's chat and checks what another member hears and what the server
 * counts. A second player founds the club, the game's own player finds and joins it and connects
 * to the chat, and the founder enters the same chat before the outfit is sent. The message that
 * the founder hears then supplies the data to check and the id for the repeated report.
 */
#include <gtest/gtest.h>

#include "content/domain/asset/clothes_data.h"
#include "content/images/folder.h"
#include "features/dressroom/screens/page/clothes_share.h"
#include "tests/features/community/community_fixture.h"

namespace Program::Model::Service::Content {
namespace {

using Presents::Helper::ClothesShare;
using Parts = Domain::Type::ClothesPartsType;

// Wraps a row made on the spot, so the code needs no entry in a catalogue; code and part are all
// that the row is given.
Ref<Clothes> Piece(int64_t code, Parts parts) {
    auto row = MakeRef<Domain::Asset::ClothesData>();
    row->code = code;
    row->type = parts;
    return MakeRef<Clothes>(row);
}

TEST_F(CommunityStandInTest, AMembersSharedLookReachesTheOtherMembers) {
    NewClubPlayer("옷자랑");
    Peer master = SignUpPeer("클럽장님");
    const Json founded = PeerCall(master, "create", Json::Array({"옷장모임", 3, "코디 자랑해요", 0, 1}));
    ASSERT_EQ(founded["status"].As<int>(), ApiCode::SUCCESS) << founded.ToString();
    const int64_t clubId = founded["result"]["objectId"].As<int64_t>();
    ASSERT_TRUE(CommunityItem::Search("옷장모임"));
    Answer<Result, Ref<List<Ref<CommunityItem>>>>([](auto done) { ASSERT_TRUE(CommunityItem::GetNextList(done)); });
    const auto [joined, club] =
        Answer<Result, Ref<CommunityItem>>([clubId](auto done) { ASSERT_TRUE(CommunityItem::Join(clubId, done)); });
    ASSERT_EQ(joined, Result::OK);
    Answer<>([](auto done) { Bridge::Connect([done] { done(); }); });
    PeerEnters(master, club->ChatUrl());

    // Hair and a top, nothing on the other places.
    Folder::Open();
    ClothesSlot::PartsItems look;
    look.Set(Parts::Hair, Piece(1100005, Parts::Hair));
    look.Set(Parts::Top, Piece(1100007, Parts::Top));
    const auto [posted] = Answer<bool>([&look](auto done) { ClothesShare::Send(look, done); });
    ASSERT_TRUE(posted);
    // A good answer to the sender does not prove delivery, so the test also waits until the
    // founder's side has heard something.
    ASSERT_TRUE(Until([&] { return !master.heard.IsEmpty(); }));

    const ChatApi::Message& heard = master.heard[0];
    EXPECT_EQ(ChatMessage::GetMessageType(heard.customType), CommunityChatType::ShareClothes);
    const Json data = Json::Parse(heard.data);
    for (int place = 0; place < Clothes::PartsCount; ++place) {
        SCOPED_TRACE(place);
        // The data has an entry for each place, as text: hair is place 0, top is place 2, and an
        // empty place is sent as "-1".
        const std::string expected = place == 0 ? "1100005" : place == 2 ? "1100007" : "-1";
        EXPECT_EQ(data["clothesSlot" + std::to_string(place)].As<std::string>(), expected);
    }
    // The server counted the share once: a second report of the same message is refused.
    const int64_t messageId = heard.messageId;
    const auto [again] = Answer<Result>([messageId](auto done) { CommunityItem::ShareCoordi(messageId, done); });
    EXPECT_NE(again, Result::OK);
    look.Reset();
    Folder::Close();
}

}
}
