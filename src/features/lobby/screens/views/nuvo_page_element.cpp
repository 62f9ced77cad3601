/*
 * Turns clicks on the heroine's home tab into events and shows on it the state that its owner
 * hands in. The start button restarts its own clip before its event goes out, while the others
 * raise theirs directly. The setters pass effects, speech and clothes on to the child views, and
 * leave out the figure and the effects when they are not there.
 */
#include "features/lobby/screens/views/nuvo_page_element.h"

#include "features/lobby/screens/popups/achieve_mission_pop.h"
#include "audio/builtin/built_in_audio.h"
#include "engine/animation/clip_player.h"
#include "engine/ui/controls/button.h"

namespace Program::View::Content::Lobby {

using Model::Service::Content::BuiltInAudio;

REGISTER_COMPONENT(NuvoPageElement, buttonNuvo, nuvoView, bubbleView, imageDressroomNew, buttonDressroom, buttonEvent,
                   buttonMessenger, buttonInvite, buttonMission, imageMissionReward, imageMessengerNew,
                   buttonFashionMall, buttonStart, Optional(animStart), Optional(flowerRain), Optional(fx_Event), Optional(missionView));

void NuvoPageElement::OnCreate() {
    Base::OnCreate();
    if (buttonStart) buttonStart->OnClick().Add({this, &NuvoPageElement::OnClickStart});
    RaiseOnClick(buttonEvent, Event::Touch_Event);
    RaiseOnClick(buttonDressroom, Event::Touch_Dressroom);
    RaiseOnClick(buttonMessenger, Event::Touch_Messenger);
    RaiseOnClick(buttonInvite, Event::Touch_Invite);
    RaiseOnClick(buttonFashionMall, Event::Touch_FashionMall);
    RaiseOnClick(buttonNuvo, Event::Touch_Nuvo);
    RaiseOnClick(buttonMission, Event::Touch_Mission);
    // Both marks start hidden; code outside turns them on through the getters once there is
    // something to show.
    imageMessengerNew->SetActive(false);
    imageMissionReward->SetActive(false);
    // Her body, head and blinking face come with the game; the outfit follows once its pictures have loaded.
    if (nuvoView) nuvoView->SetDefaultBody(true);
}

void NuvoPageElement::OnClickStart() {
    if (animStart) {
        // Rewinding first makes a repeated tap show the clip from its beginning.
        animStart->Rewind();
        animStart->Play();
    }
    DoEvent(Event::Touch_GameStart);
}

void NuvoPageElement::SetActiveFxs(bool active) {
    if (fx_Event) fx_Event->SetActive(active);
    if (flowerRain) flowerRain->SetActive(active);
}

void NuvoPageElement::SetBubbleView(const BubbleView::ViewData& data) {
    BuiltInAudio::Play(BuiltInAudio::Lobby_NuvoChat);
    bubbleView->SetView(data);
    // The cast checks nothing, so faceType must already hold a FaceType value. Sound and bubble
    // come even without the figure.
    if (nuvoView) nuvoView->PlayChangeFace(static_cast<Character::CharacterNuvoView::FaceType>(data.faceType), 5, true);
}

void NuvoPageElement::SetNuvoView(const Character::CharacterNuvoView::LookData& look) {
    if (nuvoView) nuvoView->ChangeClothes(look);
}

}
