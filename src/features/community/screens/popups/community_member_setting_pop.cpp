/*
 * Drives the popup in which a club's operator handles applicants and members. The view half relays
 * row events from the list to the popup and hands rows to the list controller; the presenter half
 * binds those events, asks the club model for changes and rebuilds or patches the rows. Members
 * are split into two lists, turned into one flat run of rows, and drawn from the shared view data.
 * The split has to come before the rows are built, and the rows before the view is reset. A
 * request goes out after a confirmation box, with a lock held until its answer.
 */
#include "features/community/screens/popups/community_member_setting_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/config_code.h"
#include "content/domain/code/locale_code.h"
#include "content/services/config.h"
#include "features/community/screens/community_text.h"
#include "features/lobby/screens/popups/profile/player_profile_pop.h"
#include "features/player/model/user_item.h"
#include "net/net_time.h"
#include "popup/system/system_pop.h"
#include "runtime/pending.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/overlays/toast.h"

namespace Program::View::Pop::Content::Community {

using View::Content::Community::MemberSettingList::ListViewController;

REGISTER_COMPONENT(CommunityMemberSettingPopView, listView);

// Passes list events on under the same event value, so the presenter binds to the popup alone and
// needs no knowledge of the list. A new row event has to be added here as well as bound in
// CreatePop, or a tap on it stops at the list.
void CommunityMemberSettingPopView::OnCreate() {
    Base::OnCreate();
    for (const Event event : {Event::onClick_Self, Event::onClick_Approve, Event::onClick_Reject,
                              Event::onClick_ChangeSortType, Event::onClick_ChangeSortOrder, Event::onClick_ShowDetail,
                              Event::onClick_Promote, Event::onClick_Demote, Event::onClick_Ban}) {
        Relay(listView, event, event);
    }
}

// The base call comes first and takes `data` by move, so the parameter is spent afterwards and the
// rows are read through ViewData(). The controller gets a reference to the presenter's own row
// list, not a list made for the view.
void CommunityMemberSettingPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    if (!ViewData() || !listView) return;
    if (const Ref<ListViewController> controller = listView->ToController<ListViewController>()) {
        controller->ResetByViewDataReference(ViewData()->listViewData);
    }
}

// Used when rows changed in place, as when one is opened. The position has to be captured before
// SetOnShowTask, because that call resets the list.
void CommunityMemberSettingPopView::RefreshView() {
    if (!listView) return;
    if (const Ref<ListViewController> controller = listView->ToController<ListViewController>()) {
        controller->CaptureResetPosition();
    }
    SetOnShowTask(ViewData());
}

// Goes through a static function of the list view, addressed by user ids, so it neither needs the
// `listView` handle nor resets the list.
void CommunityMemberSettingPopView::RefreshListItems(const List<int64_t>& ids) {
    View::Content::Community::MemberSettingList::ListView::RefreshItemViews(ids);
}

}

namespace Program::Presents::PopupController::Community {

using Model::Domain::Code::ConfigCode::COMMUNITY_JOIN_REQUEST_EXPIRED_PERIOD_IN_HOURS;
using Model::Service::Content::BuiltInAudio;
using Model::Service::Content::Config;
using View::SimpleIndicatorView;
using View::Content::Community::ClubText;
using View::Content::Community::MemberSettingList::ListViewData;
using View::Pop::Content::Community::CommunityMemberSettingPopView;
using Codes = Model::Domain::Code::LocaleCode::Codes;
using Grade = Model::Domain::Type::CommunityMemberGrade;
using Event = CommunityMemberSettingPopView::Event;
using Type = CommunityMemberSettingPopInstance::Row::DataType;

namespace {

// Falls back to None when the player's data is not there, so callers can compare or pass on the
// grade without a null check.
Grade MyGrade() {
    const Ref<Model::Service::Content::UserItem> me = Model::Service::Content::UserItem::MyDataIfOpen();
    return me ? me->Community().Grade() : Grade::None;
}

int64_t MyId() { return Model::Service::Content::UserItem::MyUserIdIfOpen(); }

std::string Text(Codes code) { return ClubText(code); }

// Three-way result built from `<` alone: -1, 0 or 1. The zero is what lets SortMember move on to
// the next key.
template <class T>
int Compare(const T& left, const T& right) {
    return left < right ? -1 : right < left ? 1 : 0;
}

}

const Ref<ListViewData>& CommunityMemberSettingPopInstance::Rows() const {
    // The function returns a reference, so the empty case needs an object that outlives the call.
    // The attribute keeps the static from being destroyed at exit, when something might still read
    // it.
    [[clang::no_destroy]] static const Ref<ListViewData> none;
    return CastedData() ? CastedData()->listViewData : none;
}

// Nothing is bound if the base refuses. The lock is reset here so that a popup being created
// starts out able to send requests, and the title is stored because Confirm passes it to its
// boxes.
bool CommunityMemberSettingPopInstance::CreatePop() {
    if (!CommunityBasePopInstance::CreatePop()) return false;
    requestLock = false;
    msgBoxTitle = Text(Codes::FAMILY_MANAGE_MEMBER_TITLE);
    // Wraps a member function so that the button sound comes before the action. The inner lambda
    // takes the row by value: it holds its own reference, so the row stays alive even if the
    // handler rebuilds the list that contained it. `handler` is captured by copy because the
    // wrapper outlives this call.
    const auto withSound = [this](void (CommunityMemberSettingPopInstance::*handler)(const Ref<Row>&)) {
        return View::EventHandler(this, [this, handler](Ref<Row> row) {
            BuiltInAudio::Play(BuiltInAudio::NormalButton);
            (this->*handler)(row);
        });
    };
    BindEvent(Event::onClick_Close, {this, [this] { Hide(); }});
    BindEvent(Event::onClick_Self, withSound(&CommunityMemberSettingPopInstance::OnClickSelf));
    BindEvent(Event::onClick_Approve, withSound(&CommunityMemberSettingPopInstance::Approve));
    BindEvent(Event::onClick_Reject, withSound(&CommunityMemberSettingPopInstance::Reject));
    BindEvent(Event::onClick_ChangeSortType, {this, [this] {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  ChangeSortType();
              }});
    BindEvent(Event::onClick_ChangeSortOrder, {this, [this](bool sortUp) {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  ChangeSortOrder(sortUp);
              }});
    // Opens the profile by the id in the row and needs nothing from this popup, hence the empty
    // capture. A row without member data still gives the sound but opens nothing.
    BindEvent(Event::onClick_ShowDetail, {this, [](Ref<Row> row) {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  if (row && row->contentsMemberData) PlayerProfilePop::Show(row->contentsMemberData->id);
              }});
    BindEvent(Event::onClick_Promote, withSound(&CommunityMemberSettingPopInstance::TryPromote));
    BindEvent(Event::onClick_Demote, withSound(&CommunityMemberSettingPopInstance::TryDemote));
    BindEvent(Event::onClick_Ban, withSound(&CommunityMemberSettingPopInstance::TryBan));
    return true;
}

std::vector<Task> CommunityMemberSettingPopInstance::ShowTasks() {
    std::vector<Task> tasks;
    tasks.push_back(ShowTask());
    return tasks;
}

// Fetches the member list before the first rows are built. A player who is no operator, or has no
// club data, leaves before the indicator appears and before a request is made, so no rows are
// built.
Task CommunityMemberSettingPopInstance::ShowTask() {
    if (!Item::IsOperator(MyGrade())) co_return;
    const Ref<Item> mine = Item::MyData();
    if (!mine) co_return;
    SimpleIndicatorView::Show(SimpleIndicatorView::DefaultWaitTime);
    // The mark has to be set before Update is called, so that the members count as stale when the
    // update starts.
    mine->SetDirtyStatus(Item::InfoType::Members);
    Pending<Item::Result> updated;
    mine->Update(updated.Callback());
    // Suspends until the callback handed to Update delivers a result. The indicator is up for that
    // whole time and is taken down before the rows are built.
    co_await updated;
    SimpleIndicatorView::Hide(false);
    if (InitUserItems()) {
        InitListViewData();
        // The popup has only just loaded, so nothing counts as changed by the player yet. Later
        // successful actions set the flag again, and IsChanged reports it.
        isChanged = false;
    }
}

// Splits the club's users by grade without asking the server. Both lists are emptied first, so a
// false return leaves them empty rather than stale. Null users are dropped here, which is why
// SortMember and InitListViewData can dereference entries without checking.
bool CommunityMemberSettingPopInstance::InitUserItems() {
    members.Clear();
    pendingUsers.Clear();
    const Ref<Item> mine = Item::MyData();
    if (!mine) return false;
    for (const Ref<UserItem>& user : mine->Members().Values()) {
        if (!user) continue;
        // None is treated like Pending: a user without a grade is listed among the applicants, not
        // the members.
        const Grade grade = user->Community().Grade();
        (grade == Grade::Pending || grade == Grade::None ? pendingUsers : members).Add(user);
    }
    return true;
}

// Sorts in place. Entries must not be null, since the comparison dereferences both sides. The
// chosen type decides which value leads; the other values only break ties.
void CommunityMemberSettingPopInstance::SortMember(List<Ref<UserItem>>& list, SortType type, bool ascending) {
    const auto keys = [type](const UserItem& user) {
        const int64_t point = user.Community().ActPoint();
        const int64_t grade = user.Ranking().Grade();
        const int64_t joined = user.Community().JointAt().Ticks();
        switch (type) {
            case SortType::actPoint: return std::array<int64_t, 3>{point, grade, joined};
            case SortType::rankGrade: return std::array<int64_t, 3>{grade, point, joined};
            case SortType::lastSeenAt: return std::array<int64_t, 3>{user.LastSeenAt().Ticks(), point, joined};
            // Join date leaves the switch and uses the return below it, which also gives the
            // lambda a result for a value outside the enum.
            case SortType::joinDate: break;
        }
        return std::array<int64_t, 3>{joined, point, grade};
    };
    list.Sort([&](const Ref<UserItem>& left, const Ref<UserItem>& right) {
        const std::array<int64_t, 3> a = keys(*left), b = keys(*right);
        int order = 0;
        // Stops at the first key that differs. Sorting by actPoint, members with keys {50, 3, x}
        // and {50, 7, y} tie on 50, then 3 against 7 gives -1: ascending puts the first ahead,
        // descending turns it to 1 and puts the second ahead. The join ticks are not looked at.
        for (int key = 0; key < 3 && order == 0; ++key) order = Compare(a[key], b[key]);
        // Descending turns the whole comparison round, so that every key runs the other way, and stays strict.
        return (ascending ? order : -order) < 0;
    });
}

std::string CommunityMemberSettingPopInstance::SortTypeToString() const {
    switch (sortType) {
        case SortType::actPoint: return Text(Codes::FAMILY_MANAGE_MEMBER_SORT_1);
        case SortType::rankGrade: return Text(Codes::FAMILY_MANAGE_MEMBER_SORT_2);
        case SortType::joinDate: return Text(Codes::FAMILY_MANAGE_MEMBER_SORT_3);
        case SortType::lastSeenAt: return Text(Codes::FAMILY_MANAGE_MEMBER_SORT_4);
    }
    return {};
}

// Fills in what depends on grades, so it can run again on an existing row after a grade change.
// Rows without member data, such as titles and applicants, are left alone. `isSelf` must be set
// beforehand, because the demote flag reads it.
void CommunityMemberSettingPopInstance::RefreshContentsMemberData(Row& row, Grade myGrade, Grade memberGrade) {
    if (!row.contentsMemberData) return;
    Row::ContentsMemberData& member = *row.contentsMemberData;
    member.grade = Item::MemberGradeToString(memberGrade);
    member.canPromote = Item::HasPromotePermission(myGrade, memberGrade);
    member.canBan = Item::HasBanPermission(myGrade, memberGrade);
    // An operator may step down from their own row even where the permission check between the two
    // grades says no.
    member.canDemote = Item::HasDemotePermission(myGrade, memberGrade) || (member.isSelf && Item::IsOperator(myGrade));
}

// Needed when the player's own grade changes, because the permission flags on every member row are
// worked out against it. A row whose user can't be found keeps its former values.
void CommunityMemberSettingPopInstance::RefreshAllContentsMemberDatas() {
    for (const auto& [id, row] : cachedMemberDatas) {
        const Ref<UserItem> user = UserItem::GetData(id);
        if (row && user) RefreshContentsMemberData(*row, MyGrade(), user->Community().Grade());
    }
}

// Rebuilds the rows from the two lists InitUserItems filled. Applicants keep the order in which
// the club gave them; only members are sorted. With 2 applicants and 3 members the list gets 1 + 2
// + 1 + 3 = 7 rows; without applicants their title is left out too, which makes 4.
void CommunityMemberSettingPopInstance::InitListViewData() {
    const Ref<ListViewData>& rows = Rows();
    if (!rows) return;
    SortMember(members, sortType, ascendingOrder);
    // The list object is kept and refilled, as the view data and the list controller refer to it.
    // The id cache and the opened row point at rows of the old build, so they are dropped along
    // with them; after a rebuild no member row is open.
    rows->Close();
    cachedMemberDatas.Clear();
    activatedItemViewData = nullptr;
    if (!pendingUsers.IsEmpty()) {
        const Ref<Row> title = MakeRef<Row>();
        title->type = Type::titleApplicant;
        title->titlePendingData = MakeRef<Row::TitlePendingData>();
        title->titlePendingData->pendingMemberCount = pendingUsers.Count();
        rows->Add(title);
        for (const Ref<UserItem>& user : pendingUsers) {
            const Ref<Row> row = MakeRef<Row>();
            row->type = Type::contentsPending;
            row->contentsPendingData = MakeRef<Row::ContentsPendingData>();
            row->contentsPendingData->id = user->UserID();
            row->contentsPendingData->name = user->NickName();
            row->contentsPendingData->rankGrade = user->Ranking().Grade();
            rows->Add(row);
        }
    }
    const Ref<Row> title = MakeRef<Row>();
    title->type = Type::titleMember;
    title->titleMemberData = MakeRef<Row::TitleMemberData>();
    title->titleMemberData->sortType = SortTypeToString();
    title->titleMemberData->sortUp = ascendingOrder;
    // The dividing line makes sense only when an applicant section stands above the members.
    title->titleMemberData->shownBreakLine = !pendingUsers.IsEmpty();
    rows->Add(title);
    for (const Ref<UserItem>& user : members) {
        const Ref<Row> row = MakeRef<Row>();
        row->type = Type::contentsMember;
        row->contentsMemberData = MakeRef<Row::ContentsMemberData>();
        Row::ContentsMemberData& member = *row->contentsMemberData;
        member.id = user->UserID();
        member.rankGrade = user->Ranking().Grade();
        member.name = user->NickName();
        member.actPoint = user->Community().ActPoint();
        member.lastSeen = user->LastSeenText();
        member.isSelf = user->UserID() == MyId();
        // Has to follow the `isSelf` line, which this call reads for the demote flag.
        RefreshContentsMemberData(*row, MyGrade(), user->Community().Grade());
        rows->Add(row);
        // The cache holds the same Row object as the list, so a change made through
        // GetItemViewData is a change to the row the list shows.
        cachedMemberDatas.Set(member.id, row);
    }
}

// Rebuilds and resets the list without capturing the scroll position, unlike RefreshView, since
// the order or the set of rows may be different. The rows are rebuilt even when there is no view
// to show them.
void CommunityMemberSettingPopInstance::Redraw() {
    InitListViewData();
    if (CastedView()) CastedView()->SetOnShowTask(CastedData());
}

// Reads the club's members again from the model, for actions that add or remove a user. Without
// club data it stops early, leaving the shown rows and the changed flag as they were.
void CommunityMemberSettingPopInstance::Reload() {
    if (!InitUserItems()) return;
    Redraw();
    isChanged = true;
}

// Only ever switches the lobby mark off. While an applicant is still waiting for this operator it
// returns without a notice, so callers can run it after any outcome.
void CommunityMemberSettingPopInstance::UpdateBadge() {
    if (Item::HasPendingMemberAsOperator()) return;
    Core::GlobalEventManager::Notify(Core::GlobalEvents::Category::UpdateBadge,
                                     Core::GlobalEvents::BadgeType::RefreshLobbyCommunityNewIcon, {false});
}

// Steps through a ring: actPoint, rankGrade, joinDate, lastSeenAt, then actPoint again, so four
// taps end where they began. The direction is kept.
void CommunityMemberSettingPopInstance::ChangeSortType() {
    switch (sortType) {
        case SortType::actPoint: sortType = SortType::rankGrade; break;
        case SortType::rankGrade: sortType = SortType::joinDate; break;
        case SortType::joinDate: sortType = SortType::lastSeenAt; break;
        case SortType::lastSeenAt: sortType = SortType::actPoint; break;
    }
    Redraw();
}

void CommunityMemberSettingPopInstance::ChangeSortOrder(bool sortUp) {
    ascendingOrder = sortUp;
    Redraw();
}

// Opens one member row at a time, or an applicant's profile. A tap on a row that is already open
// matches neither branch, because its type is contentsMemberSelected, so it stays open. Title rows
// do nothing.
void CommunityMemberSettingPopInstance::OnClickSelf(const Ref<Row>& row) {
    if (!row) return;
    if (row->type == Type::contentsMember && row->contentsMemberData) {
        // The previous row goes back to its closed type before the reference to it is overwritten;
        // otherwise two rows would stay open.
        if (activatedItemViewData) activatedItemViewData->type = Type::contentsMember;
        row->type = Type::contentsMemberSelected;
        activatedItemViewData = row;
        // RefreshView and not Redraw: a rebuild would replace the row just marked and forget that
        // it is open.
        if (CastedView()) CastedView()->RefreshView();
    } else if (row->type == Type::contentsPending && row->contentsPendingData) {
        PlayerProfilePop::Show(row->contentsPendingData->id);
    }
}

// Shared yes/no box for the actions below. Any answer but Yes drops the handler, so nothing is
// sent and no lock is taken. The handler is copied into the callback because the box answers after
// this call has returned, so it must capture values, not references to locals.
template <class Handler>
void CommunityMemberSettingPopInstance::Confirm(const std::string& message, Handler onYes) {
    SystemPop::Show(msgBoxTitle, message, SystemPopBtnStyle::YesNo, true,
                    {this, [onYes](SystemPopResult answer) mutable {
                         if (answer == SystemPopResult::Yes) onYes();
                     }},
                    "", -1);
}

// Takes the current time as a parameter, so the result depends only on the two times and the
// setting.
bool CommunityMemberSettingPopInstance::IsExpiredApplication(DateTime appliedAt, DateTime now) {
    const int32_t hours = Config::IsOpened() ? Config::GetInteger(COMMUNITY_JOIN_REQUEST_EXPIRED_PERIOD_IN_HOURS)
                                             : Config::NoInteger;
    // Without the setting the stand-in decides alone.
    if (hours == Config::NoInteger) return false;
    // The limit itself still counts as in time. With a setting of 48, an application 48 hours old
    // is accepted and one of 48.5 hours has expired.
    return (now - appliedAt).TotalHours() > hours;
}

// Ignores the tap while another request is running or when the row is no applicant. The name and
// id are copied out before the box opens, so the later steps don't depend on the row or the user
// object.
void CommunityMemberSettingPopInstance::Reject(const Ref<Row>& row) {
    if (!row || requestLock || !row->contentsPendingData) return;
    const Ref<UserItem> applicant = UserItem::GetData(row->contentsPendingData->id);
    if (!applicant) return;
    const std::string name = applicant->NickName();
    const int64_t id = applicant->UserID();
    Confirm(Format(Text(Codes::FAMILY_MANAGE_APPLY_REFUSE_REMIND), name), [this, id, name] {
        requestLock = true;
        const bool sent = Item::Reject(id, {this, [this, name](Item::Result result, Ref<UserItem>) {
                                                // Released before the result is examined, so every
                                                // outcome, failure included, leaves the popup
                                                // usable.
                                                requestLock = false;
                                                if (result != Item::Result::OK) {
                                                    return ShowMessageBox(Text(Codes::FAMILY_MANAGE_APPLY_REFUSE_FAIL), name);
                                                }
                                                ShowMessageBox(Text(Codes::FAMILY_MANAGE_APPLY_REFUSE_SUCCESS), name);
                                                Reload();
                                            }});
        // A request that did not start is reported as a failure here, and the lock is given back
        // so that the buttons work again.
        if (!sent) {
            ShowMessageBox(Text(Codes::FAMILY_MANAGE_APPLY_REFUSE_FAIL), name);
            requestLock = false;
        }
    });
}

void CommunityMemberSettingPopInstance::Approve(const Ref<Row>& row) {
    if (!row || requestLock || !row->contentsPendingData) return;
    const Ref<UserItem> applicant = UserItem::GetData(row->contentsPendingData->id);
    if (!applicant) return;
    const std::string name = applicant->NickName();
    const int64_t id = applicant->UserID();
    // For an applicant the join time serves as the time of application, which is what the expiry
    // check measures from.
    const DateTime appliedAt = applicant->Community().JointAt();
    Confirm(Format(Text(Codes::FAMILY_MANAGE_APPLY_ACCEPT_REMIND), name), [this, id, name, appliedAt] {
        // Captures nothing, so it can be copied into the request callback and run after this
        // handler has ended. Both the local check and the server's answer use it for the same
        // toast.
        const auto expired = [] { View::Toast::Show(ClubText(Codes::FAMILY_MANAGE_APPLY_ACCEPT_TOAST_EXPIRED), nullptr, 1, true); };
        // Checked when the player says Yes, not when the row was tapped, so time spent on the box
        // counts. An expired application is not sent at all: the list is read again, the toast
        // appears and the lock stays untouched.
        if (IsExpiredApplication(appliedAt, Core::NetTime::Time())) {
            if (!InitUserItems()) return;
            Redraw();
            isChanged = true;
            expired();
            UpdateBadge();
            return;
        }
        requestLock = true;
        const bool sent = Item::Approve(id, Item::UserCallback{this, [this, name, expired](Item::Result result, Ref<UserItem>) {
                                            requestLock = false;
                                            // Expired and already joined are told apart from other
                                            // failures, because trying again would not help; they
                                            // get a toast in place of the failure box.
                                            if (result == Item::Result::ExpiredJoinRequest) {
                                                expired();
                                            } else if (result == Item::Result::AlreadyJoinedCommunity) {
                                                View::Toast::Show(ClubText(Codes::FAMILY_MANAGE_APPLY_ACCEPT_TOAST_ALREADY),
                                                                  nullptr, 1, true);
                                            } else if (result != Item::Result::OK) {
                                                ShowMessageBox(Text(Codes::FAMILY_MANAGE_APPLY_ACCEPT_FAIL), name);
                                            } else {
                                                ShowMessageBox(Text(Codes::FAMILY_MANAGE_APPLY_ACCEPT_SUCCESS), name);
                                                if (!InitUserItems()) return;
                                                Redraw();
                                                isChanged = true;
                                            }
                                            UpdateBadge();
                                        }});
        if (!sent) {
            ShowMessageBox(Text(Codes::FAMILY_MANAGE_APPLY_ACCEPT_FAIL), name);
            requestLock = false;
        }
    });
}

// Patches existing rows instead of rebuilding, so the sort order, the opened row and the scroll
// position stay. If `changed` holds just member 12, that row is recalculated and ids is {12}; if
// it also holds the player, all cached rows are recalculated and redrawn. A null list redraws no
// one but still marks the popup as changed.
void CommunityMemberSettingPopInstance::AfterGradeChange(const Ref<List<Ref<UserItem>>>& changed) {
    List<int64_t> ids;
    bool mineChanged = false;
    if (changed) {
        for (const Ref<UserItem>& user : *changed) {
            if (!user) continue;
            ids.Add(user->UserID());
            if (user->UserID() == MyId()) {
                // The player's own row is not handled here, because the full pass after the loop
                // covers it.
                mineChanged = true;
            } else if (const Ref<Row> row = GetItemViewData(user->UserID())) {
                RefreshContentsMemberData(*row, MyGrade(), user->Community().Grade());
            }
        }
    }
    if (mineChanged) RefreshAllContentsMemberDatas();
    // The views are refreshed after the row data, since they draw from it.
    if (CastedView()) CastedView()->RefreshListItems(mineChanged ? cachedMemberDatas.Keys() : ids);
    isChanged = true;
}

// The target grade is worked out from the member's present grade when the row is tapped and serves
// only for the texts; the request itself carries just the id.
void CommunityMemberSettingPopInstance::TryPromote(const Ref<Row>& row) {
    if (!row || !row->contentsMemberData || requestLock) return;
    const Ref<UserItem> member = UserItem::GetData(row->contentsMemberData->id);
    if (!member) return;
    const Grade next = Item::GetPromoteGrade(member->Community().Grade());
    const std::string gradeName = Item::MemberGradeToString(next);
    const std::string name = row->contentsMemberData->name;
    const int64_t id = member->UserID();
    // Promotion to master gets its own question, as it concerns the club's top grade rather than
    // an ordinary step up.
    const std::string confirm = next == Grade::Master ? Text(Codes::FAMILY_MANAGE_MEMBER_CHANGE_REMIND_MASTER)
                                                      : Text(Codes::FAMILY_MANAGE_MEMBER_UP_REMIND_NORMAL);
    Confirm(Format(confirm, name, gradeName), [this, id, name, gradeName] {
        requestLock = true;
        const bool sent = Item::Promote(id, {this, [this, name, gradeName](Item::Result result, Ref<List<Ref<UserItem>>> changed) {
                                                 requestLock = false;
                                                 switch (result) {
                                                     case Item::Result::ExceedGradeTo:
                                                         return ShowMessageBox(Text(Codes::FAMILY_MANAGE_MEMBER_UPDOWN_FAIL));
                                                     case Item::Result::PermissionDenied:
                                                         return ShowMessageBox(Item::ResultToString(result), name, gradeName);
                                                     case Item::Result::OK:
                                                         // The box comes first, then the rows named in the
                                                         // answer are updated in place; the lists are not
                                                         // read again.
                                                         ShowMessageBox(Text(Codes::FAMILY_MANAGE_MEMBER_UP_SUCCESS), name, gradeName);
                                                         return AfterGradeChange(changed);
                                                     default: ShowMessageBox(Text(Codes::FAMILY_MANAGE_MEMBER_UP_FAIL), name, gradeName);
                                                 }
                                             }});
        // A refusal that the club model decides itself has answered already; the player sees both boxes.
        if (!sent) {
            ShowMessageBox(Text(Codes::FAMILY_MANAGE_MEMBER_UP_FAIL), name, gradeName);
            requestLock = false;
        }
    });
}

// Also serves an operator stepping down from their own row, which RefreshContentsMemberData
// allows.
void CommunityMemberSettingPopInstance::TryDemote(const Ref<Row>& row) {
    if (!row || !row->contentsMemberData || requestLock) return;
    const Ref<UserItem> member = UserItem::GetData(row->contentsMemberData->id);
    if (!member) return;
    const Grade current = member->Community().Grade();
    const Grade next = Item::GetDemoteGrade(current);
    // None means there is no lower grade to go to, so the grade name stays empty rather than being
    // looked up.
    const std::string gradeName = next == Grade::None ? std::string() : Item::MemberGradeToString(next);
    const std::string name = row->contentsMemberData->name;
    const int64_t id = member->UserID();
    const std::string confirm = current == Grade::Master ? Text(Codes::FAMILY_MANAGE_MEMBER_CHANGE_REMIND_MASTER)
                                                         : Text(Codes::FAMILY_MANAGE_MEMBER_DOWN_REMIND);
    Confirm(Format(confirm, name, gradeName), [this, id, name, gradeName, next] {
        // With no lower grade the Yes ends in the failure box, before the lock is taken and
        // without a request.
        if (next == Grade::None) return ShowMessageBox(Text(Codes::FAMILY_MANAGE_MEMBER_DOWN_FAIL), name, gradeName);
        requestLock = true;
        Item::Demote(id, {this, [this, name, gradeName](Item::Result result, Ref<List<Ref<UserItem>>> changed) {
                              requestLock = false;
                              switch (result) {
                                  case Item::Result::OK:
                                      ShowMessageBox(Text(Codes::FAMILY_MANAGE_MEMBER_DOWN_SUCCESS), name, gradeName);
                                      return AfterGradeChange(changed);
                                  case Item::Result::RequestLocked:
                                  case Item::Result::Exception: return ShowMessageBox(Item::ResultToString(result));
                                  case Item::Result::ThereIsNoMember:
                                      // The one answer here that replaces the popup's usual box
                                      // title with its own.
                                      return ShowMessageBoxTitled(Text(Codes::FAMILY_MANAGE_MASTER_DOWN_FAIL_TITLE),
                                                                  Text(Codes::FAMILY_MANAGE_MASTER_DOWN_FAIL_MSG));
                                  case Item::Result::PermissionDenied:
                                      return ShowMessageBox(Text(Codes::FAMILY_MANAGE_MASTER_ONLY));
                                  case Item::Result::ExceedGradeTo:
                                      return ShowMessageBox(Text(Codes::FAMILY_MANAGE_MEMBER_UPDOWN_FAIL));
                                  default: ShowMessageBox(Text(Codes::FAMILY_MANAGE_MEMBER_DOWN_FAIL), name, gradeName);
                              }
                          }});
    });
}

// Follows the same path as Reject: copy name and id, ask, lock, send. The question does not name
// the member; the boxes that follow do.
void CommunityMemberSettingPopInstance::TryBan(const Ref<Row>& row) {
    if (!row || !row->contentsMemberData || requestLock) return;
    const Ref<UserItem> member = UserItem::GetData(row->contentsMemberData->id);
    if (!member) return;
    const std::string name = row->contentsMemberData->name;
    const int64_t id = member->UserID();
    Confirm(Text(Codes::FAMILY_MANAGE_MEMBER_KICK_REMIND), [this, id, name] {
        requestLock = true;
        const bool sent = Item::Ban(id, {this, [this, name](Item::Result result) {
                                             requestLock = false;
                                             if (result != Item::Result::OK) {
                                                 return ShowMessageBox(Text(Codes::FAMILY_MANAGE_MEMBER_KICK_FAIL), name);
                                             }
                                             ShowMessageBox(Text(Codes::FAMILY_MANAGE_MEMBER_KICK_SUCCESS), name);
                                             // An expelled member's row has to disappear, so the
                                             // lists are read again and rebuilt rather than
                                             // patched as after a grade change. This also closes
                                             // the opened row.
                                             Reload();
                                         }});
        if (!sent) {
            ShowMessageBox(Text(Codes::FAMILY_MANAGE_MEMBER_KICK_FAIL), name);
            requestLock = false;
        }
    });
}

}
