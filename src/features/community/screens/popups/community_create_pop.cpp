/*
 * Runs the form that founds a club, from typing to the server's answer. The view turns input into
 * events, and the handlers bound in OpenTask filter the text and write it back, or start
 * TryCreate. TryCreate checks membership, gold, name and description in that order, then sends the
 * request, whose result arrives in OnCreated. `createLock` is held from TryCreate until a refusal
 * or OnCreated, and `badgeId` carries the random or chosen badge into the request.
 */
#include "features/community/screens/popups/community_create_pop.h"

#include <algorithm>
#include <limits>

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/community/screens/community_text.h"
#include "features/community/screens/popups/community_badge_select_pop.h"
#include "features/player/model/account.h"
#include "features/player/model/badges/badge.h"
#include "features/shop/screens/need_more_currency_pop.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"
#include "view/validation/text_valid_check_helper.h"
#include "widgets/common/topbar/top_view.h"
#include "widgets/toolkit/controls/check_button_group.h"

namespace Program::View::Pop::Content::Community {

using Extension::Lumo3D::UI::CheckButtonGroup;
using Model::Domain::Type::CommunityOpenType;
using Model::Domain::Type::CommunityTendencyType;

REGISTER_COMPONENT(CommunityCreatePopView, nameInputField, priceText, createButton);

std::string CommunityCreatePopView::Name() const { return nameInputField->GetText(); }
// Set without notifying because the presenter calls this from the handler of the name's own change
// event; a notifying setter would raise that event again.
void CommunityCreatePopView::SetName(const std::string& value) { nameInputField->SetTextWithoutNotify(value); }

void CommunityCreatePopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(createButton, Event::onClick_Create);
    badgeChangeBtn->OnClick().Add({this, [this] {
                                       // The general click event, which plays the sound, goes out
                                       // before the one that opens the badge popup.
                                       DoEvent(Event::onClick_Button);
                                       DoEvent(Event::onClick_BadgeChange);
                                   }});
    openTypeCbtnGroup->BindEvent(CheckButtonGroup::Event::OnValueChanged, {this, [this] { DoEvent(Event::onClick_Button); }});
    tendencyCbtnGroup->BindEvent(CheckButtonGroup::Event::OnValueChanged, {this, [this] {
                                     DoEvent(Event::onClick_Button);
                                     RefreshTendencyIconBoxes();
                                 }});
    nameInputField->OnValueChanged().Add(
        {this, [this](const std::string& text) { DoEvent(Event::onValueChanged_Name, text); }});
    descInputField->OnEndEdit().Add({this, [this](const std::string& text) { DoEvent(Event::onEndEdit_Desc, text); }});
    descInputField->OnValueChanged().Add(
        {this, [this](const std::string& text) { DoEvent(Event::onValueChanged_Desc, text); }});
}

void CommunityCreatePopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<CommunityCreatePopViewData>& shown = ViewData();
    if (!shown) return;
    // Each show starts the form afresh, with the first choices and empty fields. The length limit
    // and the price come from the view data, which the presenter's Show fills beforehand.
    SelectChoices(CommunityTendencyType::Gaming, CommunityOpenType::Public);
    SetName("");
    nameInputField->SetCharacterLimit(shown->nameMaxLength);
    SetDesc("");
    // Digits are grouped and decimals dropped, so 10000 reads "10,000".
    priceText->SetText(Format("{0:N0}", shown->price));
}

}

namespace Program::Presents::PopupController::Community {

using Helper::TextValidCheckHelper;
using Model::Domain::Type::ItemType;
using Model::Service::Content::Account;
using Model::Service::Content::Badge;
using Model::Service::Content::BuiltInAudio;
using View::SimpleIndicatorView;
using View::Toast;
using View::Content::Community::ClubText;
using View::Pop::Content::Community::CommunityCreatePopView;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using enum InvalidTextError;
using Event = CommunityCreatePopView::Event;

namespace {

/// A limit that the configuration lacks is the smallest integer: nothing is cut by it.
std::string CutTo(std::string text, int32_t limit) {
    // A limit of 0 still counts as a limit; only negative ones are passed over.
    if (limit >= 0 && TextValidCheckHelper::IsLongWord(text, limit)) TextValidCheckHelper::RemoveLongWord(text, limit);
    return text;
}

void ShowToast(const std::string& text) { Toast::Show(text, nullptr, 1, true); }

}

std::string CommunityCreatePopInstance::FilterName(const std::string& text) {
    std::string name = text;
    TextValidCheckHelper::ReplaceSpace(name, "");
    if (TextValidCheckHelper::HasEmoji(name)) TextValidCheckHelper::ReplaceEmoji(name, "");
    // The cut comes after the removals, so dropped characters do not use up the limit. With a
    // limit of four letters, "a b c d" stays whole as "abcd"; cut first, it would end as "ab".
    return CutTo(std::move(name), Item::MaxNameLength());
}

std::string CommunityCreatePopInstance::NameTypingRefusal(const std::string& text) {
    // Names hold neither, and the field drops them as they are typed: without a word the player would find
    // "Hana Club" founded as "HanaClub".
    const bool space = TextValidCheckHelper::HasSpace(text);
    const bool emoji = TextValidCheckHelper::HasEmoji(text);
    // The case of both is tested first, since either single test would also match it and name just
    // half of the reason. An empty result means that there is nothing to refuse, as in CheckName
    // and CheckDesc.
    if (space && emoji) {
        return ClubText(Codes::FAMILY_SET_FAIL_NAME_SPACE_EMOJI, "소모임 이름에는 띄어쓰기와 이모티콘을 쓸 수 없어요.");
    }
    if (space) return ClubText(Codes::FAMILY_SET_FAIL_NAME_SPACE, "소모임 이름에는 띄어쓰기를 쓸 수 없어요.");
    if (emoji) return ClubText(Codes::FAMILY_SET_FAIL_NAME_EMOJI, "소모임 이름에는 이모티콘을 쓸 수 없어요.");
    return {};
}

std::string CommunityCreatePopInstance::FilterDesc(const std::string& text) {
    std::string desc = text;
    // Unlike a name, a description keeps its spaces.
    if (TextValidCheckHelper::HasEmoji(desc)) TextValidCheckHelper::ReplaceEmoji(desc, "");
    return CutTo(std::move(desc), Item::MaxDescLength());
}

std::string CommunityCreatePopInstance::FinishDesc(const std::string& text) {
    std::string desc = text;
    TextValidCheckHelper::Trim(desc);
    desc = TextValidCheckHelper::ChangeToValid(BadChatWord, desc, std::nullopt, 0, 0);
    // Cut last, so that the limit holds whatever length the text has after the bad words are
    // replaced.
    return CutTo(std::move(desc), Item::MaxDescLength());
}

std::string CommunityCreatePopInstance::CheckName(const std::string& name) {
    const InvalidTextError found = TextValidCheckHelper::Check(ShortWord | LongWord | BadWord | Emoji, name,
                                                               std::nullopt, Item::MinNameLength(), Item::MaxNameLength());
    // One name can fail several tests, and the order here decides which is told: a name both short
    // and bad is called too short. An emoji shares the bad word's message.
    if (Contain(found, ShortWord)) return ClubText(Codes::FAMILY_SET_FAIL_NAME_SHORT, "이름이 너무 짧아요.");
    if (Contain(found, LongWord)) return ClubText(Codes::FAMILY_SET_FAIL_NAME_LONG, "이름이 너무 길어요.");
    if (Contain(found, BadWord) || Contain(found, Emoji)) {
        return ClubText(Codes::FAMILY_SET_FAIL_NAME_BADWORD, "쓸 수 없는 이름이에요.");
    }
    return {};
}

std::string CommunityCreatePopInstance::CheckDesc(const std::string& desc) {
    // Bad words are not looked for here; FinishDesc replaces them when editing of the field ends.
    const InvalidTextError found =
        TextValidCheckHelper::Check(ShortWord | LongWord, desc, std::nullopt, Item::MinDescLength, Item::MaxDescLength());
    if (Contain(found, ShortWord)) return ClubText(Codes::FAMILY_SET_FAIL_DESC_SHORT, "소개가 너무 짧아요.");
    if (Contain(found, LongWord)) return ClubText(Codes::FAMILY_SET_FAIL_DESC_LONG, "소개가 너무 길어요.");
    return {};
}

std::vector<Task> CommunityCreatePopInstance::OpenTasks() {
    std::vector<Task> tasks;
    tasks.push_back(OpenTask());
    return tasks;
}

Task CommunityCreatePopInstance::OpenTask() {
    msgBoxTitle = ClubText(Codes::FAMILY_SET_TITLE_NEW, "소모임 만들기");
    createLock = false;
    // The form opens with a random badge, or with -1 for none when the badge sheet is not opened.
    badgeId = Badge::IsOpened() ? Badge::GetRandomCode() : -1;
    if (const Ref<Badge> badge = badgeId != -1 ? Badge::GetContent(badgeId) : nullptr) {
        // The sprite is awaited so that RefreshBadgeSprite has it to show. The events are bound
        // after this wait, so the create button has no handler here until it is over.
        co_await badge->LoadSpriteTask({});
    }
    RefreshBadgeSprite();
    BindEvent(Event::onClick_Create, {this, [this] {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  TryCreate();
              }});
    BindEvent(Event::onClick_BadgeChange, {this, &CommunityCreatePopInstance::OnBadgeChange});
    BindEvent(Event::onClick_Button, {this, [] { BuiltInAudio::Play(BuiltInAudio::NormalButton); }});
    BindEvent(Event::onValueChanged_Name, {this, [this](const std::string& text) {
                  if (!CastedView()) return;
                  CastedView()->SetName(FilterName(text));
                  // The refusal is judged on the text as typed, because the filtered name no
                  // longer holds what was dropped.
                  if (const std::string refusal = NameTypingRefusal(text); !refusal.empty()) ShowToast(refusal);
              }});
    BindEvent(Event::onValueChanged_Desc, {this, [this](const std::string& text) {
                  if (CastedView()) CastedView()->SetDesc(FilterDesc(text));
              }});
    // Trimming waits for the end of editing; done at each keystroke, it would take away the space
    // typed before the next word.
    BindEvent(Event::onEndEdit_Desc, {this, [this](const std::string& text) {
                  if (CastedView()) CastedView()->SetDesc(FinishDesc(text));
              }});
}

bool CommunityCreatePopInstance::Show() {
    // Filled before the base Show, since the view reads the price and the length limit while it is
    // being shown.
    if (const Ref<View::Pop::Content::Community::CommunityCreatePopViewData>& data = CastedData()) {
        data->price = Item::CreateGoldPrice();
        // A missing limit is the smallest integer; doubled it would overflow, and a field takes no negative limit.
        data->nameMaxLength = static_cast<int32_t>(
            std::clamp<int64_t>(2 * static_cast<int64_t>(Item::MaxNameLength()), 0, std::numeric_limits<int32_t>::max()));
        // The data can outlast one show, so the messages are added only to an empty list;
        // otherwise each further show would append three more.
        if (data->tendencyMessages.IsEmpty()) {
            data->tendencyMessages.Add(ClubText(Codes::FAMILY_SET_DIRECTION_DESC_GAME));
            data->tendencyMessages.Add(ClubText(Codes::FAMILY_SET_DIRECTION_DESC_SHARE));
            data->tendencyMessages.Add(ClubText(Codes::FAMILY_SET_DIRECTION_DESC_SOCIAL));
        }
    }
    return CommunityBasePopInstance::Show();
}

void CommunityCreatePopInstance::DestroyPop() {
    badgeId = -1;
    CommunityBasePopInstance::DestroyPop();
}

void CommunityCreatePopInstance::RefreshBadgeSprite() {
    if (badgeId == -1 || !CastedView()) return;
    if (const Ref<Badge> badge = Badge::IsOpened() ? Badge::GetContent(badgeId) : nullptr) {
        CastedView()->SetBadge(badgeId, badge->Sprite());
    }
}

void CommunityCreatePopInstance::OnBadgeChange() {
    // Show comes first because it opens the holder when needed, and the hide event is asked of
    // that holder afterwards.
    CommunityBadgeSelectPop::Show(badgeId);
    if (const Ref<PopEvent> hidden = CommunityBadgeSelectPop::OnHideEvent()) {
        hidden->Add({this, &CommunityCreatePopInstance::OnHideBadgeSelectPopup});
    }
}

void CommunityCreatePopInstance::OnHideBadgeSelectPopup() {
    if (const Ref<PopEvent> hidden = CommunityBadgeSelectPop::OnHideEvent()) {
        // The handler takes itself off again, since OnBadgeChange adds it anew each time the badge
        // popup is opened.
        hidden->Remove({this, &CommunityCreatePopInstance::OnHideBadgeSelectPopup});
    }
    // If nothing was applied, this is the id that OnBadgeChange passed in, so the badge stays as
    // it was.
    badgeId = CommunityBadgeSelectPop::SelectedBadgeId();
    RefreshBadgeSprite();
}

void CommunityCreatePopInstance::TryCreate() {
    // Tested before the lock is taken, so this return has nothing to release. The returns after
    // the lock each clear it first.
    if (Item::IsJoined()) {
        ShowMessageBox(ClubText(Codes::FAMILY_INFO_JOIN_FAIL_2_TITLE, "다른 소모임에 이미 가입한 상태에요."));
        return;
    }
    // A further tap while a request is under way ends here.
    if (createLock || !CastedView()) return;
    createLock = true;
    // Having exactly the price is enough: at a price of 1000, 1000 gold passes, while 999 shows
    // the currency popup and closes this form.
    if (Account::Gold() < Item::CreateGoldPrice()) {
        NeedMoreCurrencyPop::Show(ItemType::Gold);
        createLock = false;
        Hide();
        return;
    }
    const Handle<CommunityCreatePopView>& view = CastedView();
    if (const std::string refusal = CheckName(view->Name()); !refusal.empty()) {
        // Earlier toasts are cleared first, so that repeated taps do not queue up refusals.
        Toast::Clear(true);
        ShowToast(refusal);
        createLock = false;
        return;
    }
    const std::string desc = view->Desc();
    view->SetDesc(CutTo(desc, Item::MaxDescLength()));
    // The check judges the text as it was before the cut. An overlong description is therefore
    // refused once, while the field already holds the shortened text for the next try.
    if (const std::string refusal = CheckDesc(desc); !refusal.empty()) {
        Toast::Clear(true);
        ShowToast(refusal);
        createLock = false;
        return;
    }
    // Shown before the request goes out; OnCreated hides it again, whichever way the request ends.
    SimpleIndicatorView::Show(SimpleIndicatorView::DefaultWaitTime);
    // Declined unanswered while another club request runs: that is the lock's answer.
    if (!Item::Create(view->Name(), view->Desc(), static_cast<int32_t>(badgeId), view->TendencyType(), view->OpenType(),
                      {this, &CommunityCreatePopInstance::OnCreated})) {
        // Passing through OnCreated, rather than just returning, hides the indicator, tells the
        // player and frees `createLock`.
        OnCreated(Item::Result::RequestLocked, nullptr);
    }
}

void CommunityCreatePopInstance::OnCreated(Item::Result result, Ref<Item>) {
    SimpleIndicatorView::Hide();
    switch (result) {
        case Item::Result::OK:
            ShowToast(ClubText(Codes::FAMILY_SET_SUCCESS, "소모임을 만들었어요!"));
            Hide();
            break;
        // A name already taken leaves the form open with its contents, so the player can change
        // the name and try again.
        case Item::Result::DuplicateCommunityName:
            ShowToast(ClubText(Codes::FAMILY_SET_FAIL_NAME_ALREADY, "이미 있는 이름이에요."));
            break;
        // Other failures also leave the form open, but are told in a message box instead of a
        // toast.
        default: ShowMessageBox(Item::ResultToString(result));
    }
    // The gold display is refreshed after every result, not only after a success.
    View::Common::TopView::UpdateCurrency(View::Common::TopView::CurrencyType::Gold, {});
    createLock = false;
}

}
