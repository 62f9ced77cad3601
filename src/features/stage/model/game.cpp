/*
 * Closes the held clip and forgets it; repeat calls do nothing.
 */
#include "features/stage/model/game.h"

namespace Program::Model::Service::Content {

void Game::UnloadAll() {
    auto& self = Singleton();
    if (!self.bgm) return;
    self.bgm->Close();
    self.bgm = nullptr;
}

}
