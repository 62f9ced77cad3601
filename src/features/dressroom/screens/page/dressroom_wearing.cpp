/*
 * Changes the outfit on screen and saves it. Putting on, taking off, undo and reset share one
 * order: copy currentWearing to previousWearing, alter currentWearing, then dress the heroine,
 * collect its styles and tags, and refresh buttons and list. Saving compares with the history's
 * original outfit, writes to the mission slot or sends to the server, and then tells the history
 * to take the save. A mission check uses collected data, so it must come after CollectInfo.
 */
#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "core/analytics/analyst.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/dressroom/model/clothes_item.h"
#include "features/dressroom/screens/clothes_info_pop.h"
#include "features/dressroom/screens/page/clothes_share.h"
#include "features/dressroom/screens/page/dressroom.h"
#include "features/shop/screens/pop/shop_pop.h"
#include "popup/system/system_pop.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"
#include "widgets/common/character/character_nuvo_view.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;
using PopupController::ClothesInfoPop;
using PopupController::SystemPop;
using PopupController::SystemPopBtnStyle;
using PopupController::SystemPopIconType;
using PopupController::SystemPopResult;
using View::SimpleIndicatorView;
using View::UILocale;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using PartsType = Clothes::PartsType;
using TextId = Model::Domain::TextId;

namespace {

constexpr float MissionToastSeconds = 1.5f;
// Long enough to read two sentences.
constexpr float MissionSavedToastSeconds = 2.5f;

std::string Text(Codes code) { return Locale::Get(static_cast<int64_t>(code), ""); }

void ShowToast(Codes code, float seconds) {
    // Clearing first lets the new message replace the one on screen when outfits change in quick
    // succession.
    View::Toast::Clear(true);
    View::Toast::Show(UILocale::Data(static_cast<TextId>(code)), nullptr, seconds);
}

}

bool Dressroom::IsMatchedMission() const { return !InMissionMode() || missions.IsMatched(OutfitUnderTest()); }

Helper::BonusMissionOutfitCheck::Outfit Dressroom::OutfitUnderTest() const {
    // Styles and hash tags are not worked out here but taken from the fields as last collected.
    // After a change of currentWearing, CollectInfo has to run before this is used, or the
    // conditions are judged on the former outfit.
    return {*currentWearing, currentStyle, currentHashTag};
}

void Dressroom::OnClickButtonPuttingOn() {
    BuiltInAudio::Play(BuiltInAudio::TitleStart);
    // The popup holds the chosen piece. Without one nothing changes and the popup stays open.
    const Ref<Clothes> target = ClothesInfoPop::GetSelectedClothes();
    if (!target) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Dressroom_OnClickButtonPuttingOn_Clothes_Null);
    if (target->Parts() == PartsType::Fullset) BuiltInAudio::Play(BuiltInAudio::Closet_Change_Special);
    // The call is a toggle, so it is made only while the buff panel is visible; otherwise it would
    // open the panel.
    if (visibleBuffInfo) ToggleBuffInfo();
    // Must come before the change: RefreshListViewSlot passes both outfits to the builder.
    previousWearing->CopyFrom(*currentWearing);
    // The same button puts on and takes off, but only an accessory that is already worn comes off.
    // A worn hairstyle or dress goes through ProcessPuttingOn again. Without a popup instance the
    // first test fails and the piece is put on.
    if (ClothesInfoPop::Current() && ClothesInfoPop::Current()->IsAccessory(target->Parts()) && currentWearing->Contains(target)) {
        ProcessTakeOff(*currentWearing, *target);
    } else {
        currentWearing->ProcessPuttingOn(target);
    }
    // Taking off is recorded as well as putting on, so undo can step back over either.
    history.OnPuttingOn(currentWearing.Get());
    DressHeroine(false);
    const Handle<View::Content::Dressroom::MainView> main = view->MainView();
    main->ShowEffect(currentWearing->IsFullset());
    if (const auto figure = main->CharacterNuvoView()) {
        // A piece without a face of its own gives the heroine her blinking face; any other piece
        // sets the face it brings.
        if (target->NuvoFace() == Clothes::FaceType::None) {
            figure->SetVisibleBlinkFace(true);
        } else {
            figure->ChangeFace(target->NuvoFace());
        }
    }
    CollectInfo();
    RefreshUndoOKEnable();
    if (InMissionMode()) {
        // Nothing is focused and the scroll is kept, so the list stays where the player left it.
        RefreshListView(false, -1);
        RefreshMissionInfo();
        // The success message belongs to putting on and taking off here; undo and reset go through
        // AfterOutfitChange, which announces nothing.
        if (IsMatchedMission()) {
            main->ShowOKButton(true);
            ShowToast(Codes::DRESSROOM_MISSION_CHANGE_SUCCESS, MissionToastSeconds);
        }
    } else {
        RefreshListViewSlot();
    }
    // Hidden last, because the selected piece and the accessory test above are read from the
    // popup.
    ClothesInfoPop::Hide();
}

// Works on the outfit it is given and nothing else; recording the step and dressing the heroine
// are up to the caller. Garments and hair give way to a default piece, accessories leave their
// place empty, and parts not listed change nothing.
void Dressroom::ProcessTakeOff(PartsItems& wearing, const Clothes& takeOff) {
    switch (takeOff.Parts()) {
        case PartsType::Hair: wearing.Set(PartsType::Hair, Clothes::GetDefault(PartsType::Hair)); break;
        case PartsType::Onepiece:
            // Top and bottoms are emptied so that the default one-piece stands alone and does not
            // share the body with separate garments.
            wearing.Set(PartsType::Top, nullptr);
            wearing.Set(PartsType::Bottoms, nullptr);
            wearing.Set(PartsType::Onepiece, Clothes::GetDefault(PartsType::Onepiece));
            break;
        case PartsType::Top: wearing.Set(PartsType::Top, Clothes::GetDefault(PartsType::Top)); break;
        case PartsType::Bottoms: wearing.Set(PartsType::Bottoms, Clothes::GetDefault(PartsType::Bottoms)); break;
        case PartsType::Accessory_Body:
        case PartsType::Accessory_Hand:
        case PartsType::Accessory_Face: wearing.Set(takeOff.Parts(), nullptr); break;
        case PartsType::Fullset:
            wearing.Set(PartsType::Hair, Clothes::GetDefault(PartsType::Hair));
            // The places are cleared by number, so renumbering PartsType changes what is removed
            // here. The default one-piece is set after the loop, where the loop cannot empty it
            // again.
            for (int place = 2; place <= 6; ++place) wearing.Set(static_cast<PartsType>(place), nullptr);
            wearing.Set(PartsType::Onepiece, Clothes::GetDefault(PartsType::Onepiece));
            wearing.Set(PartsType::Fullset, nullptr);
            break;
        default: break;
    }
}

void Dressroom::OnClickButtonUndo() {
    BuiltInAudio::Play(BuiltInAudio::ReturnButton);
    // With nothing to undo only the sound is heard, and previousWearing keeps its value for the
    // next refill.
    if (!history.IsExistUndo()) return;
    previousWearing->CopyFrom(*currentWearing);
    // The history writes the earlier outfit into currentWearing. Unlike the other changes this one
    // is not passed to OnPuttingOn, which would record the undo as a new step.
    history.OnUndo(currentWearing.Get());
    AfterOutfitChange();
}

void Dressroom::OnResetWearing() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // A key of zero or more means the question is already open, so a second press does not stack
    // another.
    if (resetWearingPopKey >= 0) return;
    resetWearingPopKey = SystemPop::Show(
        Text(Codes::DRESSROOM_POP_RESET_MSG2), Text(Codes::DRESSROOM_POP_RESET_MSG1), SystemPopBtnStyle::YesNoCancel, false,
        SystemPopIconType::Clothes, Text(Codes::DRESSROOM_POP_RESET_OK), Text(Codes::DRESSROOM_POP_RESET_CANCEL), nullptr,
        nullptr, {this, [this](SystemPopResult result) {
            if (resetWearingPopKey >= 0) SystemPop::Hide(resetWearingPopKey);
            // The key is cleared whatever the answer, or every later press would be refused above.
            resetWearingPopKey = -1;
            if (result == SystemPopResult::Yes) ResetWearing();
        }});
}

void Dressroom::ResetWearing() {
    previousWearing->CopyFrom(*currentWearing);
    ClothesSlot::SetDefaultClothes(*currentWearing);
    // The reset is recorded like any other change, so the player can undo it.
    history.OnPuttingOn(currentWearing.Get());
    AfterOutfitChange();
}

void Dressroom::AfterOutfitChange() {
    DressHeroine(false);
    view->MainView()->ShowEffect(currentWearing->IsFullset());
    // The styles and tags must be collected before RefreshMissionInfo further down hands them to
    // the mission check.
    CollectInfo();
    RefreshUndoOKEnable();
    if (InMissionMode()) {
        RefreshListView(false, -1);
        RefreshMissionInfo();
    } else {
        RefreshListViewSlot();
    }
}

void Dressroom::OnClickButtonOK(Finished onFinished) {
    // An unchanged outfit counts as saved: the caller hears true and no request is sent.
    // onFinished may be unset, since every call to it goes through CallIfSet.
    if (currentWearing->Equals(history.OriginalWearing())) return onFinished.CallIfSet(true);
    if (InMissionMode()) {
        ClothesSlot::GetBonusMissionSlot()->PartsItem().CopyFrom(*currentWearing);
        // Read before CurrentSave, while the history still gives the outfit of the last save. The
        // refill then covers the pieces of that outfit as well as those saved now.
        previousWearing->CopyFrom(history.OriginalWearing());
        history.CurrentSave();
        RefreshUndoOKEnable();
        RefreshListViewSlot();
        return onFinished.CallIfSet(true);
    }
    SimpleIndicatorView::Show(1.5f);
    ClothesSlot::HttpClothesList(ClothesSlot::GetSelectedSequence(), *currentWearing,
                                 {this, [this, onFinished](ClothesSlot::HttpResult result) {
                                      SimpleIndicatorView::Hide(false);
                                      // If the page has closed by the time of the reply,
                                      // onFinished is not called at all, so a caller must not
                                      // count on an answer.
                                      if (!view) return;
                                      if (result == ClothesSlot::HttpResult::OK) {
                                          previousWearing->CopyFrom(history.OriginalWearing());
                                          history.CurrentSave();
                                          RefreshUndoOKEnable();
                                          RefreshListViewSlot();
                                          // Reported only once the server has accepted, one report
                                          // for each filled place: an outfit of hair, one-piece
                                          // and one accessory gives three, and empty places are
                                          // skipped.
                                          for (int place = 0; place < Clothes::PartsCount; ++place) {
                                              if (const Ref<Clothes>& worn = currentWearing->At(place)) {
                                                  Model::Service::Implement::Analyst::Dress(worn->Code(), place);
                                              }
                                          }
                                          return onFinished.CallIfSet(true);
                                      }
                                      // Refused permission gets a message of its own; this and
                                      // every other failure report false, and the outfit stays on
                                      // screen unsaved.
                                      if (result == ClothesSlot::HttpResult::PERMISSION_DENIED) {
                                          ShowToast(Codes::FAMILY_CLOTHES_EQUIP_FAIL, 1.0f);
                                      }
                                      onFinished.CallIfSet(false);
                                  }});
}

void Dressroom::OnClickButtonSave() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // Nobody waits for the result in normal mode, hence no callback.
    if (!InMissionMode()) return OnClickButtonOK(nullptr);
    // Nothing goes to the server here: the player must hear that her outfit book and the lobby keep their look.
    OnClickButtonOK({this, [](bool) { ShowToast(Codes::DRESSROOM_MISSION_SAVED, MissionSavedToastSeconds); }});
}

void Dressroom::OnClickButtonFavorite() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    const Ref<Clothes> selected = ClothesInfoPop::GetSelectedClothes();
    if (!selected) return;
    // Favorites are kept on the ClothesItem, so a piece without one cannot be marked.
    const Ref<ClothesItem> owned = ClothesItem::GetData(selected->Code());
    if (!owned) return;
    owned->SetIsFavorite(!owned->IsFavorite());
    // The popup is given the state read back from the item, not the value that was asked for.
    ClothesInfoPop::RefreshFavorite(owned->IsFavorite());
    if (const Ref<Helper::ClothesListBuilder::Entry> entry = list.EntryOf(selected->Code())) {
        // The entry is rewritten before the rebuild; the code passed to RefreshListView then keeps
        // the piece in view.
        list.Convert(*entry, *selected, ListContext());
    }
    RefreshListView(false, selected->Code());
}

void Dressroom::OnClickButtonShareClothesSlotToCommunity() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // The look on screen, saved or not.
    SimpleIndicatorView::Show(1.5f);
    // The callback uses nothing of the page, so it may run after the page has closed. The
    // indicator goes away whether or not the sending worked.
    Helper::ClothesShare::Send(*currentWearing, [](bool) { SimpleIndicatorView::Hide(false); });
}

void Dressroom::OnClickButtonFashionMall() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // The popup's close refreshes this page through Shop/Close.
    PopupController::ShopPop::ShowFashionMall(true, Clothes::PartsType::Hair);
}

void Dressroom::OnClickButtonClothesSlotName() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    // In mission mode a press only makes the sound, as no stored slot's name is being edited
    // there.
    if (CurrentState() != State::NormalMode) return;
    // Checked before the number is used, so that a missing selection is logged here under its own
    // code.
    if (!ClothesSlot::GetSelectedSlot(false)) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Dressroom_OnChangeClothesSlot_Slot_Null2);
    }
    RenameClothesSlot(ClothesSlot::GetSelectedSequence());
}

}
