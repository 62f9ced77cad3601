/*
 * Shows a short fixed toast for features that are not open yet.
 */
#include "features/lobby/screens/coming_soon.h"

#include "view/overlays/toast.h"

namespace Program::Presents::LobbyPage {

void ShowComingSoon() { View::Toast::Show(std::string("곧 열려요! 조금만 기다려 주세요"), nullptr, 1.5f); }

}
