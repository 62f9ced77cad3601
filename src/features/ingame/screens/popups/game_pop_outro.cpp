/*
 * Shows a closing message with its sound and calls back when the timer ends. GamePopClear and
 * GamePopFail choose their text and sound in their constructors; Open and then PlayOutro do the
 * rest from those two values. GamePopRankHp is a panel of its own, whose texts and visibility are
 * set directly.
 */
#include "features/ingame/screens/popups/game_pop_outro.h"

#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "engine/ui/text.h"
#include "features/ingame/screens/in_game.h"

namespace Program::View::InGameUI {

namespace LocaleCode = Model::Domain::Code::LocaleCode;
using Model::Service::Content::Locale;
using SoundType = Program::InGame::SoundManager::SoundType;

REGISTER_COMPONENT(GamePopOutro, label);
REGISTER_COMPONENT(GamePopClear);
REGISTER_COMPONENT(GamePopFail);
REGISTER_COMPONENT(GamePopRankHp, target, labelSubject, labelDesc);

GamePopClear::GamePopClear() {
    textId = LocaleCode::INGAME_COMPLETE;
    soundType = SoundType::PlaySuccessFin;
}

GamePopFail::GamePopFail() {
    textId = LocaleCode::INGAME_COMPLETE_FAIL;
    soundType = SoundType::PlayFailedFin;
}

void GamePopOutro::Open(Action complete) {
    Close();
    // Close empties onComplete, so the new callback has to be stored after it.
    onComplete = std::move(complete);
    label->SetText(Locale::Get(textId, ""));
}

void GamePopOutro::PlayOutro() {
    ShowTarget(true);
    StartTimer({this, [this] {
                    if (onComplete) onComplete();
                }});
    if (const Ref<Program::InGame::SoundManager> sound = Presents::InGame::Sound()) sound->Play(soundType, false);
}

// Stops no timer itself: one that still runs out finds onComplete empty and calls nobody.
void GamePopOutro::Close() { onComplete = nullptr; }

void GamePopOutro::OnDestroy() {
    Close();
    Base::OnDestroy();
}

// Each text falls back by itself: a subject given with an empty desc is shown above the heart
// bonus message.
void GamePopRankHp::Open(const std::string& subject, const std::string& desc) {
    // Without texts of its own it tells of the heart bonus.
    labelSubject->SetText(subject.empty() ? Locale::Get(LocaleCode::INGAME_COMPLETE_HEART_BONUS_TITLE, "") : subject);
    labelDesc->SetText(desc.empty() ? Locale::Get(LocaleCode::INGAME_COMPLETE_HEART_BONUS_MSG, "") : desc);
}

void GamePopRankHp::SetShown(bool shown) {
    if (target && target->IsActiveSelf() != shown) target->SetActive(shown);
}

}
