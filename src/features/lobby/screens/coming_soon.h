#pragma once

namespace Program::Presents::LobbyPage {

/// Tells the player that what they touched opens in a later version of the game.
void ShowComingSoon();

}
