#pragma once

#include "features/lobby/screens/views/bubble_view.h"
#include "widgets/common/character/character_nuvo_view.h"
#include "view/pages/base_page_scroller.h"

namespace Engine {
class ClipPlayer;
}

namespace Program::View::Content::Lobby {

/// The heroine's home tab: the heroine, her speech bubble, the start button and the buttons to the dress room, the
/// mailbox, the invitation, the fashion mall, the portal's community and the daily missions, with their marks.
class DailyAchieveMissionView;

class NuvoPageElement : public View::Common::BasePageElement {
    COMPONENT(NuvoPageElement, View::Common::BasePageElement);

public:
    enum class Event {
        Touch_GameStart,
        Touch_Dressroom,
        Touch_Messenger,
        Touch_Event,
        Touch_Invite,
        Touch_Nuvo,
        Touch_FashionMall,
        Touch_Mission,
    };

    void OnCreate() override;

    Handle<Engine::Node> ImageDressroomNew() const { return imageDressroomNew; }
    Handle<Engine::Node> ImageMessengerNew() const { return imageMessengerNew; }
    /// The mark of a daily mission's reward that waits.
    Handle<Engine::Node> ImageMissionReward() const { return imageMissionReward; }
    const Handle<DailyAchieveMissionView>& MissionView() const { return missionView; }
    const Handle<BubbleView>& Bubble() const { return bubbleView; }

    /// The sparkle around the portal's button, and the falling flowers.
    void SetActiveFxs(bool active);
    /// Plays her chat sound and shows the bubble.
    void SetBubbleView(const BubbleView::ViewData& data);
    /// Dresses the figure in a look; she keeps what she wears when the figure is gone.
    void SetNuvoView(const Character::CharacterNuvoView::LookData& look);
    const Handle<Character::CharacterNuvoView>& NuvoView() const { return nuvoView; }

private:
    void OnClickStart();

    Handle<Engine::Button> buttonNuvo;
    Handle<Character::CharacterNuvoView> nuvoView;
    Handle<BubbleView> bubbleView;
    Handle<Engine::Node> imageDressroomNew;
    Handle<Engine::Button> buttonDressroom;
    Handle<Engine::Button> buttonEvent;
    Handle<Engine::Button> buttonMessenger;
    Handle<Engine::Button> buttonInvite;
    Handle<Engine::Button> buttonMission;
    Handle<Engine::Node> imageMissionReward;
    Handle<DailyAchieveMissionView> missionView;
    Handle<Engine::Node> imageMessengerNew;
    Handle<Engine::Button> buttonFashionMall;
    Handle<Engine::Button> buttonStart;
    Handle<Engine::ClipPlayer> animStart;
    Handle<Engine::Node> flowerRain;
    Handle<Engine::Node> fx_Event;
};

}
