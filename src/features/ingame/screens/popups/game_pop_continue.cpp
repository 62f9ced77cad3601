/*
 * Offers a paid revive and carries the player's choice to the caller's callbacks. Open fills the
 * texts and binds the buttons but leaves the panel's visibility alone; Show or Activate brings it
 * up unlocked. A press on continue asks for confirmation, then checks the cash, then calls the
 * server through the service of the current game mode, and on success OnRevived hides the panel
 * and calls onContinue. isButtonLocked spans that whole chain, and both button handlers ignore
 * presses while it is set.
 */
#include "features/ingame/screens/popups/game_pop_continue.h"

#include "content/domain/asset/item_data.h"
#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "core/analytics/analyst.h"
#include "engine/assets/resources.h"
#include "engine/render/sprite.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/player/model/account.h"
#include "features/player/model/item.h"
#include "features/season/model/radadudir.h"
#include "features/season/model/raduv.h"
#include "features/shop/screens/need_more_currency_pop.h"
#include "features/stage/model/stage.h"
#include "play/result/game_result.h"
#include "popup/system/system_pop.h"
#include "runtime/format.h"
#include "widgets/common/cdn/cdn_sprite_component.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::View::InGameUI {

using namespace Model::Service::Content;
namespace LocaleCode = Model::Domain::Code::LocaleCode;
using Model::Domain::Type::AnalystSpentReason;
using Model::Domain::Type::GameModeType;
using Model::Service::Implement::Analyst;
using Presents::PopupController::SystemPop;
using Presents::PopupController::SystemPopBtnStyle;
using Presents::PopupController::SystemPopIconType;
using Presents::PopupController::SystemPopResult;

REGISTER_COMPONENT(GamePopContinue, target, label_Title, label_Desc, label_Reward, imgReward, btn_GiveUp, label_GiveUp,
                   btn_Continue, label_Continue, label_Price, label_tip01, label_tip02);

namespace {

std::string Text(Model::Domain::TextId id) { return Locale::Get(id, ""); }

}

// Close clears the listeners of an earlier Open, as another Add would otherwise leave each button
// with two. The data must be set, because its result is read below without a check.
void GamePopContinue::Open(Ref<Program::InGame::DataManager> data, Action continued, Action gaveUp) {
    Close();
    dataManager = std::move(data);
    onContinue = std::move(continued);
    onGiveUp = std::move(gaveUp);
    btn_GiveUp->OnClick().Add({this, &GamePopContinue::OnButtonClickGiveUp});
    btn_Continue->OnClick().Add({this, &GamePopContinue::OnButtonClickContiniue});
    label_Title->SetText(Text(LocaleCode::CONTINUE_TITLE_MAIN));
    label_Desc->SetText(Text(LocaleCode::CONTINUE_TITLE_SUB));
    label_GiveUp->SetText(Text(LocaleCode::CONTINUE_BTN_NO));
    label_Continue->SetText(Text(LocaleCode::CONTINUE_BTN_YES));
    label_tip01->SetText(Text(LocaleCode::CONTINUE_TOOLTIP_TEXT_001));
    label_tip02->SetText(Text(LocaleCode::CONTINUE_TOOLTIP_TEXT_002));
    const Program::InGame::GameResult::ReviveInfo& revive = dataManager->Result()->Revive();
    label_Price->SetText(Format("{0:N0}", revive.revivePrice));
    // Emptied and hidden until an event box supplies a name, so a reward without one shows no
    // label.
    label_Reward->SetText("");
    label_Reward->GetNode()->SetActive(false);
    if (const Ref<Item> reward = Item::IsOpened() ? Item::GetData(revive.reviveRewardCode) : nullptr) {
        if (const Ref<CdnHelper::CdnSprite> picture = reward->GetCdnSprite()) imgReward->Set(picture);
        if (const Ref<Model::Domain::Asset::EventBoxData> box = reward->GetEventBox()) {
            label_Reward->SetText(Text(box->boxName));
            label_Reward->GetNode()->SetActive(true);
        }
    }
}

// Replaces the callbacks given to Open; an empty one is allowed, as both are tested before the
// call.
void GamePopContinue::Show(Action continued, Action gaveUp) {
    onContinue = std::move(continued);
    onGiveUp = std::move(gaveUp);
    Activate();
}

void GamePopContinue::Activate() {
    isButtonLocked = false;
    SetShown(true);
}

bool GamePopContinue::IsShown() const { return target && target->IsActiveSelf(); }

void GamePopContinue::SetShown(bool shown) {
    if (target && target->IsActiveSelf() != shown) target->SetActive(shown);
}

void GamePopContinue::OnButtonClickGiveUp() {
    if (isButtonLocked) return;
    isButtonLocked = true;
    // The panel is locked and hidden before the callback runs, so a callback that calls Show has
    // the last word; hiding afterwards would undo it. Otherwise the lock stays until Activate.
    SetShown(false);
    if (onGiveUp) onGiveUp();
}

void GamePopContinue::OnButtonClickContiniue() {
    if (isButtonLocked) return;
    isButtonLocked = true;
    // The answer can arrive after the panel is gone, so the lambda holds a handle and tests it
    // before use.
    const Handle<GamePopContinue> self(this);
    // The question names the price that the panel's badge shows, so the player knows what a Yes spends.
    const int32_t price = dataManager ? dataManager->Result()->Revive().revivePrice : 0;
    SystemPop::Show(Text(LocaleCode::CONTINUE_POP_1), Format(Text(LocaleCode::CONTINUE_POP_2), price),
                    SystemPopBtnStyle::YesNo, true, SystemPopIconType::Default, Format("{0:N0}", price), "",
                    Engine::Resources::Load<Engine::Sprite>("item/cash"), nullptr,
                    [self](SystemPopResult result) {
                        if (!self) return;
                        // Any answer but Yes frees the buttons; Yes keeps the lock on into
                        // OnContinueConfirm.
                        if (result != SystemPopResult::Yes) {
                            self->isButtonLocked = false;
                            return;
                        }
                        self->OnContinueConfirm();
                    });
}

void GamePopContinue::OnContinueConfirm() {
    if (!dataManager) return;
    const int32_t price = dataManager->Result()->Revive().revivePrice;
    // Cash equal to the price is enough: with a price of 100, 100 goes on to the server and 99
    // opens the shortage popup. The lock is dropped first, so the panel can be used again
    // afterwards.
    if (Account::Cash() < price) {
        isButtonLocked = false;
        Presents::PopupController::NeedMoreCurrencyPop::Show(Model::Domain::Type::ItemType::Cash);
        return;
    }
    // Locked until the server answers: a second press would pay twice.
    isButtonLocked = true;
    const Handle<GamePopContinue> self(this);
    // Each revive call has its own result type, which its lambda reduces to succeeded or not.
    // There is no default case: a mode added without one would leave the panel locked, since no
    // answer would come.
    switch (dataManager->StartData()->gameMode) {
        case GameModeType::Normal:
            StageItem::HttpRevive([self](StageItem::HttpResult result) {
                if (self) self->OnRevived(result == StageItem::HttpResult::OK);
            });
            break;
        case GameModeType::Streaming:
            Raduv::HttpRevive([self](Raduv::HttpResult result) {
                if (self) self->OnRevived(result == Raduv::HttpResult::OK);
            });
            break;
        case GameModeType::Radadudir:
            Radadudir::HttpRevive([self](Radadudir::HttpResult result) {
                if (self) self->OnRevived(result == Radadudir::HttpResult::OK);
            });
            break;
        case GameModeType::Rank:
            // A ranked match never offers a second chance.
            isButtonLocked = false;
            break;
    }
}

void GamePopContinue::OnRevived(bool succeeded) {
    // A refusal leaves the panel up: the player may try again or give up.
    isButtonLocked = false;
    if (!succeeded || !dataManager) return;
    Common::TopView::UpdateAllCurrencyImmediate();
    const int32_t price = dataManager->Result()->Revive().revivePrice;
    switch (dataManager->StartData()->gameMode) {
        case GameModeType::Normal: Analyst::UseJewel(AnalystSpentReason::Stage_Continue, price); break;
        case GameModeType::Streaming: Analyst::UseJewel(AnalystSpentReason::Raduv_Continue, price); break;
        case GameModeType::Radadudir: Analyst::UseJewel(AnalystSpentReason::Radadudir_Continue, price); break;
        case GameModeType::Rank: break;
    }
    // Locked again while hidden; Activate unlocks the panel when it is next shown.
    isButtonLocked = true;
    SetShown(false);
    if (onContinue) onContinue();
}

// Only unbinds the buttons: the panel stays as visible as it was, and the data and callbacks are
// kept.
void GamePopContinue::Close() {
    if (btn_GiveUp) btn_GiveUp->OnClick().Clear();
    if (btn_Continue) btn_Continue->OnClick().Clear();
}

void GamePopContinue::OnDestroy() {
    Close();
    // A server answer that still reaches OnRevived after this stops at the null dataManager and
    // calls nobody back.
    dataManager = nullptr;
    onContinue = onGiveUp = nullptr;
    Base::OnDestroy();
}

}
