/*
 * Lets the player wear one of the stored outfits or rename it. Applying has two paths: mission
 * mode copies the outfit locally into the bonus-mission slot, while normal mode asks the server
 * and changes the page only on an OK reply. Renaming runs through RenameClothesSlot from either
 * button: input popup, check, request, then refresh of the popup row and perhaps the page title.
 * renameSequence and renameOldName carry the slot and its former name between those callbacks.
 */
#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "features/dressroom/screens/page/dressroom.h"
#include "features/dressroom/screens/slots/clothes_slot_list_pop.h"
#include "popup/input/input_field_pop.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"
#include "view/validation/text_valid_check_helper.h"

namespace Program::Presents {

using namespace Model::Service::Content;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;
using PopupController::ClothesSlotListPop;
using PopupController::InputFieldPop;
using PopupController::InvalidTextError;
using PopupController::SystemPopBtnStyle;
using PopupController::SystemPopResult;
using View::SimpleIndicatorView;
using View::UILocale;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using TextId = Model::Domain::TextId;

namespace {
// The same two limits go to the input popup, to the check on confirming and to the repair while
// typing, so the three agree on what length is allowed.
constexpr int NameLengthMin = 0, NameLengthMax = Model::Domain::Entity::ClothesSlotEntity::LongestTitle;
}

void Dressroom::OnClickButtonClothesSlot() {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    ClothesSlotListPop::Show();
    // Show has just marked the slot in use, so the mission mark must come after it. The index
    // starts at -1, which RefreshEquip takes as the slot in use; once an outfit was applied here,
    // its row is marked instead.
    if (InMissionMode()) ClothesSlotListPop::RefreshEquip(bonusMissionClothesSlotIndex);
}

void Dressroom::OnClickButtonClothesSlotPopupApply(int sequence) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    if (InMissionMode()) {
        const Ref<ClothesSlot> slot = ClothesSlot::GetSlot(sequence);
        if (!slot) return;
        // Only the contents are copied, so later changes in mission mode do not reach the stored
        // outfit it came from.
        ClothesSlot::GetBonusMissionSlot()->PartsItem().CopyFrom(slot->PartsItem());
        bonusMissionClothesSlotIndex = sequence;
        ClothesSlotListPop::RefreshEquip(sequence);
        OnChangeClothesSlot(true);
        // Asked after the slot change, so that the verdict concerns the outfit just taken.
        if (IsMatchedMission()) {
            View::Toast::Clear(true);
            View::Toast::Show(UILocale::Data(static_cast<TextId>(Codes::DRESSROOM_MISSION_CHANGE_SUCCESS)), nullptr, 1.5f);
        }
        return;
    }
    SimpleIndicatorView::Show(1.5f);
    ClothesSlot::HttpApply(sequence, {this, [this](ClothesSlot::HttpResult result) {
                                          // Hidden before the checks, so the indicator also goes
                                          // away when the request failed or the page has closed
                                          // meanwhile.
                                          SimpleIndicatorView::Hide(false);
                                          if (result != ClothesSlot::HttpResult::OK || !view) return;
                                          // With -1 each row asks its own slot whether it is in
                                          // use, so the mark follows the model as it stands after
                                          // the reply.
                                          ClothesSlotListPop::RefreshEquip(-1);
                                          OnChangeClothesSlot(true);
                                      }});
}

void Dressroom::OnClickButtonClothesSlotPopupRename(int sequence) {
    BuiltInAudio::Play(BuiltInAudio::NormalButton);
    RenameClothesSlot(sequence);
}

void Dressroom::RenameClothesSlot(int sequence) {
    const Ref<ClothesSlot> slot = ClothesSlot::GetSlot(sequence);
    if (!slot) {
        return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Dressroom_OnClickButtonClothesSlotPopupRename_Slot_Null);
    }
    // Both fields are set before the popup opens, since its answer and the typing listener read
    // them.
    renameSequence = sequence;
    renameOldName = slot->Name();
    if (!InputFieldPop::Current()) InputFieldPop::Open();
    InputFieldPop::Show(Locale::Get(static_cast<int64_t>(Codes::DRESSROOM_POP_BOOKNAME_MSG_GUIDE), ""), renameOldName,
                        NameLengthMin, NameLengthMax, SystemPopBtnStyle::OkCancel, false,
                        Locale::Get(static_cast<int64_t>(Codes::DRESSROOM_POP_BOOKNAME_MSG_OK), ""), "", nullptr, nullptr,
                        {this, [this](SystemPopResult result, const std::string& typed) {
                             // Every answer but Yes counts as cancelling: the listener is taken
                             // off, the popup closes and nothing is sent.
                             if (result != SystemPopResult::Yes) {
                                 InputFieldPop::RemoveListenerOnValueChanged({this, &Dressroom::OnRenameTyped});
                                 return InputFieldPop::Hide();
                             }
                             using Error = InvalidTextError;
                             // Length overrun is not among these checks, as OnRenameTyped already
                             // repairs it while the player types.
                             const Error errors = Helper::TextValidCheckHelper::Check(
                                 Error::ShortWord | Error::NothingChanged | Error::Emoji, typed, renameOldName,
                                 NameLengthMin, NameLengthMax);
                             // The popup and its listener stay in place under the warning, so the
                             // player can correct the name and confirm again.
                             if (errors != Error::None) return InputFieldPop::SetWarningMeesage(errors);
                             // The reply keeps its own copy of the number, because the field may
                             // name another slot by the time it arrives.
                             const int sequence = renameSequence;
                             SimpleIndicatorView::Show(1.5f);
                             ClothesSlot::HttpRename(sequence, typed, {this, [this, sequence](ClothesSlot::HttpResult reply) {
                                                         SimpleIndicatorView::Hide(false);
                                                         // On failure the popup stays open with the listener
                                                         // attached, so the player can try again.
                                                         if (reply != ClothesSlot::HttpResult::OK) return;
                                                         InputFieldPop::RemoveListenerOnValueChanged(
                                                             {this, &Dressroom::OnRenameTyped});
                                                         InputFieldPop::Hide();
                                                         ClothesSlotListPop::RefreshRename();
                                                         // The popup steps above do not need the page, so
                                                         // they come before this test. The title changes only
                                                         // if the renamed slot is the selected one: renaming
                                                         // slot 2 while slot 0 is selected updates just the
                                                         // popup row.
                                                         if (!view || CurrentState() != State::NormalMode ||
                                                             sequence != ClothesSlot::GetSelectedSequence()) {
                                                             return;
                                                         }
                                                         if (const Ref<ClothesSlot> renamed = ClothesSlot::GetSlot(sequence)) {
                                                             view->TopView()->RefreshNormalMode(UILocale::Data(renamed->Name()));
                                                         }
                                                     }});
                         }});
    // Listening after the show: the show empties the field, which is no typing.
    InputFieldPop::AddListenerOnValueChanged({this, &Dressroom::OnRenameTyped});
}

void Dressroom::OnRenameTyped(const std::string& text) {
    using Error = InvalidTextError;
    // Typing is repaired rather than refused: text that is too long or holds emoji is replaced by
    // a valid form, with the old name at hand for the helper.
    const std::string repaired =
        Helper::TextValidCheckHelper::ChangeToValid(Error::LongWord | Error::Emoji, text, renameOldName, NameLengthMin, NameLengthMax);
    // Valid text is not written back. Otherwise a write that itself counts as a change could call
    // this listener again without end.
    if (repaired != text) InputFieldPop::SetMessage(repaired);
}

}
