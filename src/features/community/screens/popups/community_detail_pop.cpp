/*
 * Shows one club's card and runs the actions a player can take from it: joining, leaving, and
 * opening the operators' popups. The presenter half looks the club up, refreshes it, copies it
 * into plain view data and hands that to the view half, which only paints it and raises button
 * events back. A club id has to be set before showing, because the show tasks read the club found
 * for it. Joining and leaving share one request lock, and each answer releases it and then tells
 * outside listeners through the popup's events. After a change the view data is refilled and the
 * same paint method runs again.
 */
#include "features/community/screens/popups/community_detail_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "core/analytics/analyst.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "features/community/model/chat/chat_bridge.h"
#include "features/community/screens/community_icons.h"
#include "features/community/screens/community_text.h"
#include "features/community/screens/popups/community_member_setting_pop.h"
#include "features/community/screens/popups/community_noti_pops.h"
#include "features/community/screens/popups/community_setting_pop.h"
#include "features/lobby/screens/popups/profile/player_profile_pop.h"
#include "features/player/model/badges/badge.h"
#include "features/player/model/user_item.h"
#include "popup/system/system_pop.h"
#include "runtime/pending.h"
#include "widgets/toolkit/text/number_box.h"
#include "view/overlays/simple_indicator_view.h"
#include "widgets/common/utility/view_utility.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View::Pop::Content::Community {

using Model::Domain::Type::CommunityMemberGrade;
using View::Content::Community::ClubText;
using Codes = Model::Domain::Code::LocaleCode::Codes;

REGISTER_COMPONENT(CommunityDetailPopView, badgeImage, badgeOutline, nameText, descText, actPointText,
                   memberCountText, onlineMemberCountText, leaveButton, joinButton, notiMsgButton, memberSettingButton,
                   memberSettingNewImage, communitySettingButton, memberListView, actBoxes, actBoxIcons, actBoxTexts,
                   pointFontSize);

// The membership test matters because memberGrade holds the player's grade in their own club, even
// while another club's card is shown. A master of club 7 looking at club 9 has memberGrade Master
// but isMember false, so the operator buttons stay hidden.
bool CommunityDetailPopViewData::IsOperatorView() const {
    return isMember && (memberGrade == CommunityMemberGrade::ViceMaster || memberGrade == CommunityMemberGrade::Master);
}

// Numbers and flags are left as they are, since FillDataTask and InitMembers overwrite them on the
// next show. The member list is replaced rather than set to null because InitMembers uses it
// without a check.
void CommunityDetailPopViewData::Close() {
    name.clear();
    desc.clear();
    tendencyType.clear();
    lastSharingCount.clear();
    openType.clear();
    badgeSprite = nullptr;
    tendencySprite = nullptr;
    openTypeSprite = nullptr;
    if (members) members->Close();
    members = MakeRef<View::Content::Community::MemberList::ListViewData>();
}

// Three ranges are told apart in order. A rank of 0.05 is a share and reads "상위 5%", with only the
// number enlarged by the size tag; a rank of exactly 1 is already a place and reads "1위"; 0 and -1
// fall through to the dash.
std::string CommunityDetailPopView::RankingText(double rank, int fontSize) {
    if (rank > 0 && rank < 1) {
        return ClubText(Codes::RANKING_TXT_GRADE_TOP, "상위 ") +
               Format(ClubText(Codes::RANKING_TXT_GRADE_N, "{0}%"),
                      Format("<size={0}>{1:0}</size>", fontSize, rank * 100));
    }
    // An unranked club keeps -1 in its record; neither that nor 0 is a place, so the box reads a bare dash rather
    // than "-위".
    if (rank < 1) return Format("<size={0}>-</size>", fontSize);
    // The cast drops any fraction, so a place is printed as a whole number.
    return Format(ClubText(Codes::FAMILY_INFO_RANK_TOP, "{0}위"),
                  Format("<size={0}>{1}</size>", fontSize, static_cast<int64_t>(rank)));
}

// Each click raises two events, the button's own first and then onClick_Button, to which the
// presenter binds the click sound. A button missing from the layout is skipped.
void CommunityDetailPopView::RaiseWithSound(const Handle<Engine::Button>& button, Event event) {
    if (!button) return;
    button->OnClick().Add({this, [this, event] {
                               DoEvent(event);
                               DoEvent(Event::onClick_Button);
                           }});
}

void CommunityDetailPopView::OnCreate() {
    Base::OnCreate();
    RaiseWithSound(joinButton, Event::onClick_Join);
    RaiseWithSound(leaveButton, Event::onClick_Leave);
    RaiseWithSound(communitySettingButton, Event::onClick_CommunitySetting);
    RaiseWithSound(memberSettingButton, Event::onClick_MemberSetting);
    RaiseWithSound(notiMsgButton, Event::onClick_NotiMessage);
    // The list and this view share one event enum, so a click on a row is passed on under the same
    // name. The presenter's handler takes the row's user id and opens that player's profile.
    Relay(memberListView, Event::onClick_Self, Event::onClick_Self);
}

void CommunityDetailPopView::OnDestroy() {
    actBoxes.Clear();
    actBoxIcons.Clear();
    actBoxTexts.Clear();
    if (memberListView) memberListView->Close();
    Base::OnDestroy();
}

// Runs on the first show and again whenever the presenter has refilled the data, so the setters
// below must give the right result when repeated on an already painted card. That is why SetMenu
// writes both the shown and the hidden state of its buttons.
void CommunityDetailPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    const Ref<CommunityDetailPopViewData>& shown = ViewData();
    if (!shown) return;
    SetBasicInfo(*shown);
    SetActBoxes(*shown);
    SetMenu(*shown);
    SetMembers(*shown);
}

void CommunityDetailPopView::SetBasicInfo(const CommunityDetailPopViewData& data) {
    badgeImage->SetSprite(data.badgeSprite);
    // Without a sprite the image node is switched off, so a club whose badge was not loaded shows
    // no picture instead of one left from an earlier club.
    badgeImage->GetNode()->SetActive(static_cast<bool>(data.badgeSprite));
    badgeOutline->SetIndex(Extensions::RankViewUtility::GetCommunityTierByRank(data.rank));
    nameText->SetText(data.name);
    descText->SetText(data.desc);
    // The clamp has to come before the cast: -1 turned straight into an unsigned 32-bit value
    // would read 4294967295.
    actPointText->SetValue(static_cast<uint32_t>(std::max(data.actPoint, 0)));
    memberCountText->SetText(
        Format("{0}/{1}", data.memberCount, Model::Service::Content::CommunityItem::LimitMemberCount()));
    communitySettingButton->GetNode()->SetActive(data.IsOperatorView());
}

void CommunityDetailPopView::SetActBoxes(const CommunityDetailPopViewData& data) {
    // The enum's numeric value is the index into three parallel lists, so the boxes, icons and
    // labels must be laid out in ActBoxType order. Boxes are only ever switched on here. A null
    // icon leaves the image's present picture alone, which the three boxes passing nullptr rely
    // on.
    const auto set = [this](ActBoxType type, const Ref<Engine::Sprite>& icon, const std::string& text) {
        const int index = static_cast<int>(type);
        if (const Handle<Engine::Node> box = actBoxes.GetOrDefault(index)) box->SetActive(true);
        if (const Handle<Engine::Image> image = actBoxIcons.GetOrDefault(index); image && icon) image->SetSprite(icon);
        if (const Handle<Engine::Text> label = actBoxTexts.GetOrDefault(index)) label->SetText(text);
    };
    set(ActBoxType::RankingBox, nullptr, RankingText(data.rank, pointFontSize));
    set(ActBoxType::TendencyBox, data.tendencySprite, data.tendencyType);
    set(ActBoxType::LastSharingBox, nullptr,
        Format(ClubText(Codes::FAMILY_INFO_TICKET_SHARE, "{0}장"),
               Format("<size={0}>{1}</size>", pointFontSize, data.lastSharingCount)));
    set(ActBoxType::LastBoxLevelBox, nullptr, Format("Lv.{0}", data.lastHelpBoxLevel));
    set(ActBoxType::OpenTypeBox, data.openTypeSprite, data.openType);
}

void CommunityDetailPopView::SetMenu(const CommunityDetailPopViewData& data) {
    // The buttons follow from three cases. Members may leave, players with no club may join, and
    // players of another club get neither. The online count is for ordinary members only;
    // operators get the notice and member setting buttons instead.
    const bool operatorView = data.IsOperatorView();
    leaveButton->GetNode()->SetActive(data.isMember);
    joinButton->GetNode()->SetActive(!data.isMember && !data.joinedOtherCommunity);
    notiMsgButton->GetNode()->SetActive(operatorView);
    memberSettingButton->GetNode()->SetActive(operatorView);
    onlineMemberCountText->GetNode()->SetActive(data.isMember && !operatorView);
    UpdateOnlineMemberCount();
}

// Kept apart from the full paint so that OnUpdateOnlineUser can change this one label while the
// card is open. It reads the view data, so the count must be stored there first.
void CommunityDetailPopView::UpdateOnlineMemberCount() {
    const Ref<CommunityDetailPopViewData>& data = ViewData();
    if (!data || !onlineMemberCountText) return;
    onlineMemberCountText->SetText(
        Format(ClubText(Codes::FAMILY_CHAT_ONLINE, "접속 {0}/{1}"), data->onlineMemberCount, data->memberCount));
}

void CommunityDetailPopView::SetMembers(const CommunityDetailPopViewData& data) {
    if (memberListView) {
        if (const auto controller = memberListView->ToController<View::Content::Community::MemberList::ListViewController>()) {
            controller->ResetByViewDataReference(data.members);
        }
    }
    memberSettingNewImage->SetActive(data.hasMemberNotice);
}

}

namespace Program::Presents::PopupController::Community {

using Model::Domain::Type::CommunityMemberGrade;
using Model::Domain::Type::CommunityOpenType;
using Model::Service::Content::Badge;
using Model::Service::Content::BuiltInAudio;
using Model::Service::Content::UserItem;
using Model::Service::Content::CommunityItem;
using View::SimpleIndicatorView;
using View::Content::Community::ClubText;
using View::Pop::Content::Community::CommunityDetailPopView;
using View::Pop::Content::Community::CommunityDetailPopViewData;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using Result = CommunityItem::Result;
using Event = CommunityDetailPopView::Event;

namespace {

// The player's grade in whichever club they belong to or have applied to, not in the club on the
// card. Callers that decide on rights over the shown club must also check that it is the player's
// own. None is returned while the player's data is not open.
CommunityMemberGrade MyGrade() {
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    return me ? me->Community().Grade() : CommunityMemberGrade::None;
}

}

// The holder.

void CommunityDetailPop::Show(int64_t communityId) {
    // Does nothing while the holder is not open. The id goes in before Show because the show tasks
    // work on the club that SetShowCommunityId looks up.
    if (!Current()) return;
    Current()->SetShowCommunityId(communityId);
    Current()->Show();
}

Ref<PopEvent> CommunityDetailPop::OnJoinEvent() { return Current() ? Current()->OnJoinEvent() : nullptr; }
Ref<PopEvent> CommunityDetailPop::OnLeaveEvent() { return Current() ? Current()->OnLeaveEvent() : nullptr; }
Ref<PopEvent> CommunityDetailPop::OnSignUpEvent() { return Current() ? Current()->OnSignUpEvent() : nullptr; }

// Ignored unless the popup has both its view and its data and the first value really is a list of
// ids. Only the list's length is used. The count is stored even when another club's card is shown,
// but SetMenu keeps the label hidden there.
void CommunityDetailPop::OnUpdateOnlineUser(const Core::EventValues& values) {
    if (values.IsEmpty() || !Current() || !Current()->CastedView() || !Current()->CastedData()) return;
    if (!values[0].Is<List<int64_t>>()) return;
    Current()->CastedData()->onlineMemberCount = values[0].As<List<int64_t>>().Count();
    Current()->CastedView()->UpdateOnlineMemberCount();
}

// The presenter.

void CommunityDetailPopInstance::SetShowCommunityId(int64_t id) {
    // The club is overwritten even when the lookup finds nothing. A failed lookup therefore never
    // leaves the previous club on show: RefreshTask sees the null and marks the show as failed.
    communityId = id;
    community = CommunityItem::GetData(id);
    if (!community) {
        Log::Warning(Format("CommunityDetailPopupController : SetShowCommunityId {0}] Do not found community", id));
    }
}

std::vector<Task> CommunityDetailPopInstance::OpenTasks() {
    std::vector<Task> tasks;
    tasks.push_back(OpenTask());
    return tasks;
}

// The order matters: FillDataTask reads the failure flag that RefreshTask may set, and copies the
// fields that RefreshTask has just brought up to date.
std::vector<Task> CommunityDetailPopInstance::ShowTasks() {
    std::vector<Task> tasks;
    tasks.push_back(RefreshTask());
    tasks.push_back(FillDataTask());
    return tasks;
}

// The lock starts out free on every opening. The view's events meet their handlers here, including
// the shared click sound that every button wired through RaiseWithSound triggers.
Task CommunityDetailPopInstance::OpenTask() {
    msgBoxTitle = CommunityPopMessages::ClubTitle();
    requestLock = false;
    BindEvent(Event::onClick_Close, {this, [this] { Hide(); }});
    BindEvent(Event::onClick_Join, {this, &CommunityDetailPopInstance::TryJoin});
    BindEvent(Event::onClick_Leave, {this, &CommunityDetailPopInstance::TryLeave});
    BindEvent(Event::onClick_CommunitySetting, {this, &CommunityDetailPopInstance::ShowSettingPopup});
    BindEvent(Event::onClick_NotiMessage, {this, &CommunityDetailPopInstance::ShowSendNotiPopup});
    BindEvent(Event::onClick_MemberSetting, {this, &CommunityDetailPopInstance::ShowMemberSettingPopup});
    BindEvent(Event::onClick_Self, {this, [](int64_t userId) { PlayerProfilePop::Show(userId); }});
    BindEvent(Event::onClick_Button, {this, [] { BuiltInAudio::Play(BuiltInAudio::NormalButton); }});
    co_return;
}

Task CommunityDetailPopInstance::RefreshTask() {
    if (!community) {
        SetFailedToShow(true);
        co_return;
    }
    SimpleIndicatorView::Show(SimpleIndicatorView::DefaultWaitTime);
    // Pending turns the callback into something the coroutine can await, so the indicator stays up
    // until the answer arrives. The result itself is not inspected; filling goes on with whatever
    // the club object then holds.
    Pending<Result> refreshed;
    community->Update(refreshed.Callback());
    co_await refreshed;
    SimpleIndicatorView::Hide();
}

// Copies the club into the view data without asking the server for it. It is used on show after
// RefreshTask, and alone by UpdateRefresh.
Task CommunityDetailPopInstance::FillDataTask() {
    const Ref<CommunityDetailPopViewData>& data = CastedData();
    if (IsFailedToShow() || !community || !data) co_return;
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    data->name = community->Name();
    data->desc = community->Desc();
    data->rank = community->Rank();
    data->actPoint = community->ActPoint();
    data->lastSharingCount = Format("{0:N0}", community->LastHelpCount());
    data->lastHelpBoxLevel = static_cast<int32_t>(community->LastBoxLevel());
    data->openType = CommunityItem::OpenTypeToString(community->OpenType());
    // These two flags are never both true. With the player in club 7, card 9 gives
    // joinedOtherCommunity true and isMember false, while card 7 gives the reverse. Without a club
    // both are false, which is the case where joining is offered.
    data->joinedOtherCommunity = mine && mine->ObjectId() != community->ObjectId();
    data->isMember = mine && mine->ObjectId() == community->ObjectId();
    data->memberGrade = mine ? MyGrade() : CommunityMemberGrade::None;
    data->tendencyType = CommunityItem::TendencyTypeToString(community->TendencyType());
    data->tendencySprite = View::Content::Community::TendencyIcon(community->TendencyType());
    data->openTypeSprite = View::Content::Community::OpenTypeIcon(community->OpenType());
    data->onlineMemberCount =
        data->isMember ? Model::Service::Content::Community::Chat::ChatBridge::ChatBridgeHelper::OnlineMembers().Count() : 0;
    // Cleared first so that a badge that cannot be found does not leave the previous club's
    // picture. The load is awaited before the members are filled, and its callback holds its own
    // reference to the view data.
    data->badgeSprite = nullptr;
    if (const Ref<Badge> badge = Badge::IsOpened() ? Badge::GetContent(community->BadgeId()) : nullptr) {
        co_await badge->LoadSpriteTask({this, [data](Ref<Engine::Sprite> sprite) { data->badgeSprite = sprite; }});
    }
    InitMembers(*community, *data);
}

// The total comes from the club itself, not from the rows built. For a master, a vice master and
// one applicant it makes two rows and sets the pending flag. Members with no grade are skipped
// altogether. The old rows are cleared first, so it can be called again on the same data.
void CommunityDetailPopInstance::InitMembers(const CommunityItem& community, CommunityDetailPopViewData& data) {
    data.memberCount = community.TotalMemberCount();
    data.members->Clear();
    const int64_t myId = UserItem::MyUserIdIfOpen();
    bool pending = false;
    for (const Ref<UserItem>& member : community.Members().Values()) {
        if (!member) continue;
        const CommunityMemberGrade grade = member->Community().Grade();
        if (grade == CommunityMemberGrade::None) continue;
        if (grade == CommunityMemberGrade::Pending) {
            pending = true;
            continue;
        }
        const Ref<View::Content::Community::MemberList::ItemViewData> row =
            MakeRef<View::Content::Community::MemberList::ItemViewData>();
        row->Id = member->UserID();
        row->IsSelf = member->UserID() == myId;
        row->RankGrade = member->Ranking().Grade();
        row->Name = member->NickName();
        row->Grade = CommunityItem::MemberGradeToString(grade);
        row->EndAt = member->LastSeenAt();
        // DateTime::MaxValue in the last-seen time stands for "online now"; any real time means
        // the member is away.
        row->IsOnline = row->EndAt == DateTime::MaxValue;
        data.members->Add(row);
    }
    data.hasMemberNotice = pending && CommunityItem::IsOperator(MyGrade());
}

// Refills from the club object in hand and repaints. The view and data are checked after the
// await, since the popup may have lost them while the badge was loading.
Task CommunityDetailPopInstance::UpdateRefresh() {
    co_await FillDataTask();
    if (CastedView() && CastedData()) CastedView()->SetOnShowTask(CastedData());
}

bool CommunityDetailPopInstance::IsOwnClubOperator() const {
    return community && CommunityItem::IsMyCommunity(community) && CommunityItem::IsOperator(MyGrade());
}

// Joining.

void CommunityDetailPopInstance::TryJoin() {
    // The lock covers both joining and leaving, so a second request cannot start while one is
    // waiting for its answer.
    if (requestLock || !community) return;
    if (CommunityItem::IsJoined()) {
        ShowMessageBox(ClubText(Codes::FAMILY_INFO_JOIN_FAIL_2_TITLE, "다른 소모임에 이미 가입한 상태에요."));
        return;
    }
    std::string title = msgBoxTitle;
    std::string message;
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    // A player whose application elsewhere still waits gets a different question, naming the club
    // applied to rather than the one on the card. Both questions lead to the same join request.
    if (me && me->Community().Grade() == CommunityMemberGrade::Pending) {
        title = ClubText(Codes::FAMILY_INFO_JOIN_WAIT_POP_TITLE, "이미 신청 중인 모임이 있어요!");
        message = Format(ClubText(Codes::FAMILY_INFO_JOIN_WAIT_POP_MSG, "[{0}]를 취소하고 진행할까요?"),
                         me->Community().Name());
    } else {
        message = Format(ClubText(Codes::FAMILY_INFO_JOIN_REMIND, "{0} 소모임에 가입할까요?"), community->Name());
    }
    // The id is copied now because the popup can be pointed at another club before the question is
    // answered; the join must go to the club the player was asked about.
    const int64_t id = community->ObjectId();
    SystemPop::Show(title, message, SystemPopBtnStyle::YesNo, true, {this, [this, id](SystemPopResult answer) {
                        // The lock is tested again because time has passed since the question
                        // opened. It is then set before Join is called, so that an immediate
                        // answer, which clears it in OnJoined, is not overwritten afterwards.
                        if (answer != SystemPopResult::Yes || requestLock) return;
                        SimpleIndicatorView::Show(SimpleIndicatorView::DefaultWaitTime);
                        requestLock = true;
                        CommunityItem::Join(id, {this, &CommunityDetailPopInstance::OnJoined});
                    }});
}

void CommunityDetailPopInstance::OnJoined(Result result, Ref<CommunityItem> item) {
    requestLock = false;
    SimpleIndicatorView::Hide();
    // The answer's club is preferred, with the one on the card as a fallback, and the name stays
    // empty if neither exists.
    const Ref<CommunityItem> joined = item ? item : community;
    const std::string name = joined ? joined->Name() : std::string();
    switch (result) {
        case Result::OK:
            // Success at a private club means only that an application was sent. The sign-up event
            // is raised instead of the join event, and the card stays open and unrefreshed.
            if (joined && joined->OpenType() == CommunityOpenType::Private) {
                ShowMessageBox(ClubText(Codes::FAMILY_INFO_JOIN_APPLY, "[{0}] 소모임에 가입신청했어요."), name);
                onSignUpEvent->Raise();
                return;
            }
            ShowMessageBox(ClubText(Codes::FAMILY_INFO_JOIN_SUCCESS, "[{0}] 소모임에 가입되었어요."), name);
            onJoinEvent->Raise();
            CoroutineTaskManager::AddTask(UpdateRefresh());
            Hide();
            return;
        case Result::SameCommunityRejoinRestrict:
            return ShowMessageBoxTitled(ClubText(Codes::FAMILY_INFO_JOIN_FAIL_5_TITLE, "가입한 적이 있는 소모임이에요."),
                                        ClubText(Codes::FAMILY_INFO_JOIN_FAIL_5_MSG, "24시간동안 가입이 제한됩니다."));
        case Result::FrequentLeaveRestrictJoin:
            return ShowMessageBoxTitled(
                ClubText(Codes::FAMILY_INFO_JOIN_FAIL_3_TITLE, "최근에 가입과 탈퇴를 너무 자주 하셨어요!"),
                ClubText(Codes::FAMILY_INFO_JOIN_FAIL_3_MSG, "24시간동안 가입이 제한됩니다."));
        case Result::BanRestrictJoin:
            return ShowMessageBoxTitled(ClubText(Codes::FAMILY_INFO_JOIN_FAIL_4_TITLE, "이 소모임에서 추방당하셨어요!"),
                                        ClubText(Codes::FAMILY_INFO_JOIN_FAIL_4_MSG, "24시간동안 가입이 제한됩니다."));
        case Result::RequestLocked:
        case Result::IsNotFreeman:
        case Result::AlreadyJoinedCommunity:
        case Result::NotExistsCommunityGroup:
        case Result::ExceedGradeTo:
        case Result::CoolTimeLimit:
        case Result::ExceedMaxCommunityMember:
            return ShowMessageBox(CommunityItem::ResultToString(result));
        // Results without a text of their own share the general exception message, and the
        // result's enum name goes along so the cause can still be told.
        default:
            SystemPop::Show(msgBoxTitle, CommunityItem::ResultToString(Result::Exception), SystemPopBtnStyle::Ok, true,
                            nullptr, std::string(EnumName(result)), -1);
    }
}

// Leaving.

void CommunityDetailPopInstance::TryLeave() {
    if (requestLock || !community || !CommunityItem::IsJoined() || !CommunityItem::IsMyCommunity(community)) return;
    // Everything OnLeft will need is copied before the question, because by the time of the answer
    // the club object may no longer describe what was left. A total of 1 means the player is the
    // last member, which changes the question and later adds the group deletion record.
    leaveNote = {community->ObjectId(), community->Name(), community->TendencyType(), community->OpenType(),
                 community->TotalMemberCount() == 1};
    const std::string title = leaveNote.isLastMember ? ClubText(Codes::FAMILY_INFO_QUIT_REMIND_LASTUSER_TITLE)
                                                     : msgBoxTitle;
    const std::string message = leaveNote.isLastMember
                                    ? Format(ClubText(Codes::FAMILY_INFO_QUIT_REMIND_LASTUSER_MSG), leaveNote.name)
                                    : ClubText(Codes::FAMILY_INFO_QUIT_REMIND);
    SystemPop::Show(title, message, SystemPopBtnStyle::YesNo, true, {this, [this](SystemPopResult answer) {
                        if (answer != SystemPopResult::Yes || requestLock) return;
                        SimpleIndicatorView::Show(SimpleIndicatorView::DefaultWaitTime);
                        requestLock = true;
                        // Declined unanswered while another club request runs: that is the lock's answer.
                        if (!CommunityItem::Leave({this, &CommunityDetailPopInstance::OnLeft})) OnLeft(Result::RequestLocked);
                    }});
}

// Every case ends in break, not return, so that the indicator is hidden and the lock released on
// each path. This includes the direct call with RequestLocked from TryLeave, which lands in the
// default case and shows that result's text. The name and ids come from leaveNote, not from the
// club on the card.
void CommunityDetailPopInstance::OnLeft(Result result) {
    switch (result) {
        case Result::OK:
            ShowMessageBox(ClubText(Codes::FAMILY_INFO_QUIT_SUCCESS, "[{0}] 소모임에서 나갔어요."), leaveNote.name);
            if (leaveNote.isLastMember) {
                Model::Service::Implement::Analyst::GroupDelete(leaveNote.id, leaveNote.openType, leaveNote.tendency);
            }
            Model::Service::Implement::Analyst::GroupJoinOut(leaveNote.id, 0);
            onLeaveEvent->Raise();
            Hide();
            break;
        case Result::AlreadyLeavedCommunity:
            ShowMessageBox(ClubText(Codes::FAMILY_INFO_QUIT_FAIL_2, "이미 소모임을 떠난 상태에요."));
            break;
        case Result::NotExistsCommunityGroup:
        case Result::NotJoinedCommunity:
            ShowMessageBox(ClubText(Codes::FAMILY_INFO_QUIT_FAIL_1, "소모임에서 나가지 못했어요."));
            break;
        default: ShowMessageBox(CommunityItem::ResultToString(result));
    }
    SimpleIndicatorView::Hide();
    requestLock = false;
}

// The operators' ways.

void CommunityDetailPopInstance::ShowSettingPopup() {
    // The checks run from the broadest to the narrowest, each with its own message. Closed player
    // data ends silently before the grade check, since MyGrade would then return None and the
    // player would wrongly be told they lack the right.
    if (!CommunityItem::IsJoined()) {
        return ShowMessageBox(ClubText(Codes::FAMILY_ERROR_4, "우선 소모임에 가입하셔야 해요."));
    }
    if (!CommunityItem::IsMyCommunity(community)) return ShowMessageBox(ClubText(Codes::FAMILY_ERROR_5, "잘못된 접근입니다."));
    if (!UserItem::MyDataIfOpen()) return;
    if (!CommunityItem::IsOperator(MyGrade())) return ShowMessageBox(ClubText(Codes::FAMILY_ERROR_6, "접근 권한이 없습니다."));
    // Applying only sets a flag; the card is refreshed once, when the settings popup hides. Both
    // listeners are added before Show so that neither event can be missed.
    if (const Ref<PopEvent> applied = CommunitySettingPop::OnApplyEvent()) {
        applied->Add({this, &CommunityDetailPopInstance::OnSettingApplied});
    }
    if (const Ref<PopEvent> hidden = CommunitySettingPop::OnHideEvent()) {
        hidden->Add({this, &CommunityDetailPopInstance::OnHideSettingPopupListener});
    }
    CommunitySettingPop::Show(false, false, false);
}

// Both listeners are removed on each hide, otherwise every reopening would add another pair.
void CommunityDetailPopInstance::OnHideSettingPopupListener() {
    if (const Ref<PopEvent> applied = CommunitySettingPop::OnApplyEvent()) {
        applied->Remove({this, &CommunityDetailPopInstance::OnSettingApplied});
    }
    if (const Ref<PopEvent> hidden = CommunitySettingPop::OnHideEvent()) {
        hidden->Remove({this, &CommunityDetailPopInstance::OnHideSettingPopupListener});
    }
    // Reads the flag and clears it in one step, so a later visit that applies nothing does not
    // refresh the card again.
    if (!std::exchange(isChanged, false)) return;
    CoroutineTaskManager::AddTask(UpdateRefresh());
}

void CommunityDetailPopInstance::ShowSendNotiPopup() {
    // A player without the right gets no message here, unlike in ShowSettingPopup; the view shows
    // this button to operators only.
    if (IsOwnClubOperator()) CommunitySendNotiPop::Show();
}

void CommunityDetailPopInstance::ShowMemberSettingPopup() {
    if (!IsOwnClubOperator()) return;
    CommunityMemberSettingPop::Show(false, false, false);
    if (const Ref<PopEvent> hidden = CommunityMemberSettingPop::OnHideEvent()) {
        hidden->Add({this, &CommunityDetailPopInstance::OnHideMemberSettingPopup});
    }
}

// The listener is removed before any early return, so it never outlives the popup it waited for.
// With changes made, the rows and the pending mark are rebuilt and repainted at once. InitMembers
// does not touch memberGrade, so when the player has lost the operator's role FillDataTask must
// run as well to make the operator buttons disappear.
void CommunityDetailPopInstance::OnHideMemberSettingPopup() {
    if (const Ref<PopEvent> hidden = CommunityMemberSettingPop::OnHideEvent()) {
        hidden->Remove({this, &CommunityDetailPopInstance::OnHideMemberSettingPopup});
    }
    if (!CommunityMemberSettingPop::IsChanged() || !community || !CastedData()) return;
    InitMembers(*community, *CastedData());
    if (CastedView()) CastedView()->SetOnShowTask(CastedData());
    // Handed the master's role away, the player runs the club no more: its card is fetched again.
    if (!CommunityItem::IsOperator(MyGrade())) CoroutineTaskManager::AddTask(UpdateRefresh());
}

}
