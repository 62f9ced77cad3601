/*
 * Fills and drives the support tab: box level and point header, activity kings, and a switch
 * between the members' points and the player's own history. RefreshParams reads the club and
 * player data into one list of rows per section, then CollectListViewData joins the sections
 * wanted by visibleType into the list held by param. A menu click repeats only that last join,
 * while filling leaves the drawing to the caller. Open has to come before RefreshParams, because
 * param is null until then, and Close has to follow Open to take the row listeners off again.
 */
#include "features/community/screens/community_registered_support.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "features/community/model/community_act_history.h"
#include "features/community/model/community_act_reward.h"
#include "features/community/model/community_item.h"
#include "features/community/screens/chat/community_registered_view.h"
#include "features/community/screens/community_icons.h"
#include "features/community/screens/community_text.h"
#include "features/community/screens/popups/community_act_rewards_pops.h"
#include "features/dressroom/model/character_nuvo_helper.h"
#include "features/lobby/screens/popups/profile/player_profile_pop.h"
#include "features/player/model/item.h"
#include "features/player/model/user_item.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/net_time.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Presents::LobbyPage {

using namespace Model::Service::Content;
using namespace Program::View::Content::Community::SupportList;
using Model::Domain::Type::CommunityActDetailType;
using Model::Domain::Type::CommunityPointType;
using Model::Domain::Type::CommunityTendencyType;
using Program::View::Content::Community::ClubText;
using Program::View::Content::Community::TendencyIcon;
using ViewType = ItemViewData::ViewType;
namespace LocaleCode = Model::Domain::Code::LocaleCode;

namespace {

// The order gaming, sharing, society is shared by position: the limits in Boxes, the tendencies in
// FillActKings and the reads of boxes[0] to boxes[2] all rely on it. Changing it here alone would
// pair points with the wrong limit or king.
constexpr CommunityPointType Kinds[] = {CommunityPointType::Gaming, CommunityPointType::Sharing,
                                        CommunityPointType::Society};

/// The member's gaming, sharing and society points, each marked when it reaches the club's limit for its kind.
std::array<Ref<ItemViewContentsActBox::Data>, 3> Boxes(const UserCommunityData& data) {
    // Must stay in the order of Kinds, since the loop uses one index for both arrays.
    const int32_t limits[] = {CommunityItem::LimitPoint_Game(), CommunityItem::LimitPoint_Share(),
                              CommunityItem::LimitPoint_Society()};
    std::array<Ref<ItemViewContentsActBox::Data>, 3> boxes;
    for (int kind = 0; kind < 3; ++kind) {
        boxes[kind] = MakeRef<ItemViewContentsActBox::Data>();
        boxes[kind]->point = data.GetActPoint(Kinds[kind]);
        // Reaching the limit is enough: with a limit of 50, 49 points leave the mark off and 50
        // set it.
        boxes[kind]->isMaxPoint = boxes[kind]->point >= limits[kind];
    }
    return boxes;
}

// Looks the activity up in a small table and hands its text code and Korean fallback to ClubText.
// A type that is not in the table gives an empty string, so its history row still appears, but
// without a description.
std::string Description(CommunityActDetailType type) {
    struct Text {
        CommunityActDetailType type;
        Model::Domain::TextId code;
        const char* fallback;
    };
    static constexpr Text Texts[] = {
        {CommunityActDetailType::GamingStoryClear, LocaleCode::FAMILY_BOXINFO_ACTIVE_POINT_1, "스토리 게임 클리어"},
        {CommunityActDetailType::GamingRankingWin, LocaleCode::FAMILY_BOXINFO_ACTIVE_POINT_2, "랭킹 게임에서 승리"},
        {CommunityActDetailType::GamingRaduvClear, LocaleCode::FAMILY_BOXINFO_ACTIVE_POINT_7, "라두브 스트리밍 클리어"},
        {CommunityActDetailType::GamingRadadudirClear, LocaleCode::FAMILY_BOXINFO_ACTIVE_POINT_8,
         "라다두디르 축하 공연 클리어"},
        {CommunityActDetailType::MusicTicketRequest, LocaleCode::FAMILY_BOXINFO_ACTIVE_POINT_3, "뮤직 티켓 요청하기"},
        {CommunityActDetailType::MusicTicketHelp, LocaleCode::FAMILY_BOXINFO_ACTIVE_POINT_4, "뮤직 티켓 도와주기"},
        {CommunityActDetailType::SocietyGiveLike, LocaleCode::FAMILY_BOXINFO_ACTIVE_POINT_5, "좋아요 눌러주기"},
        {CommunityActDetailType::SocietyMessage, LocaleCode::FAMILY_BOXINFO_ACTIVE_POINT_6, "채팅이나 이모티콘 보내기"},
    };
    for (const Text& text : Texts) {
        if (text.type == type) return ClubText(text.code, text.fallback);
    }
    return {};
}

// The data is stored under its base type, so the view type passed here must be the one that
// belongs to the concrete data class.
Ref<ItemViewData> MakeRow(ViewType type, Ref<View::Content::Community::ItemViewContentsBaseData> raw) {
    const auto row = MakeRef<ItemViewData>();
    row->viewType = type;
    row->rawData = std::move(raw);
    return row;
}

}

void CommunityRegisteredSupport::Open(
    const Handle<Program::View::Content::Community::CommunityRegisteredView>& registeredView) {
    view = registeredView->SupportTabView();
    // Taken by reference so that a record created here is stored in the page's own parameters.
    // Close drops only this object's Ref, and the next Open with the same page parameters finds
    // the record again.
    Ref<TabView::Params>& kept = registeredView->Param()->supportParam;
    if (!kept) kept = MakeRef<TabView::Params>();
    if (!kept->listViewData) kept->listViewData = MakeRef<ListViewData>();
    param = kept;
    view->BindEvent(TabView::Event::onClick_ShowInfoPopup,
                    {this, [] {
                         BuiltInAudio::Play(BuiltInAudio::NormalButton);
                         PopupController::Community::CommunityActRewardsPop::Show();
                     }});
    for (List<Ref<Row>>& section : listViewDatas) section.Clear();
    // The listeners are registered with the postman rather than with the view, so they don't
    // depend on the view's own events. Each pair of event and method here needs its counterpart in
    // Close.
    ItemViewEventPostman::AddListener(ItemViewEvent::onClick_Self,
                                      {this, &CommunityRegisteredSupport::ShowUserInfoPopup});
    ItemViewEventPostman::AddListener(ItemViewEvent::onClick_MemberActMenu,
                                      {this, &CommunityRegisteredSupport::ChangeMenuToMemberAct});
    ItemViewEventPostman::AddListener(ItemViewEvent::onClick_MyHistoryMenu,
                                      {this, &CommunityRegisteredSupport::ChangeMenuToMyHistory});
    ItemViewEventPostman::AddListener(ItemViewEvent::onClick_Button,
                                      {this, &CommunityRegisteredSupport::OnClickButton});
}

void CommunityRegisteredSupport::Close() {
    ItemViewEventPostman::RemoveListener(ItemViewEvent::onClick_Self,
                                         {this, &CommunityRegisteredSupport::ShowUserInfoPopup});
    ItemViewEventPostman::RemoveListener(ItemViewEvent::onClick_MemberActMenu,
                                         {this, &CommunityRegisteredSupport::ChangeMenuToMemberAct});
    ItemViewEventPostman::RemoveListener(ItemViewEvent::onClick_MyHistoryMenu,
                                         {this, &CommunityRegisteredSupport::ChangeMenuToMyHistory});
    ItemViewEventPostman::RemoveListener(ItemViewEvent::onClick_Button,
                                         {this, &CommunityRegisteredSupport::OnClickButton});
    // Only the view's own clean-up depends on the view still being there; the listeners above are
    // removed either way.
    if (view) {
        view->RemoveEvent(TabView::Event::onClick_ShowInfoPopup);
        view->ListView()->Clear();
    }
    // Cancels a redraw that is still counting its frames. visibleType is not reset, so this object
    // shows the same half of the tab when it is opened again.
    CoroutineTaskManager::RemoveTask(actKingRefresher);
    actKingRefresher = nullptr;
    for (List<Ref<Row>>& section : listViewDatas) section.Clear();
    view = nullptr;
    param = nullptr;
}

// Rebuilds every section from the current data. The checks for the player and the club stand here
// once, and the Fill methods dereference both without checking again, so call those only after
// these checks have passed.
void CommunityRegisteredSupport::RefreshParams() {
    if (!param) return;
    param->Clear();
    // Emptied before the checks, so a failed refresh leaves no rows of an earlier one in the
    // sections. Apart from FillMenu, the Fill methods only append and would double their rows
    // without this.
    for (List<Ref<Row>>& section : listViewDatas) section.Clear();
    if (!UserItem::MyDataIfOpen()) return Log::Error("[CommunityRegisteredSupport : RefreshParams] Do not found ME!");
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    if (!mine) return Log::Error("[communityRegisteredSupport : RefreshParams] Do not found myCommunity");
    // Level 0 may lack a reward entry, as FillHeader has a branch for a box without one. For a
    // higher level a missing entry ends the refresh.
    if (!CommunityActReward::GetByLevel(mine->BoxLevel()) && mine->BoxLevel() > 0) {
        return Log::Error(
            Format("[CommunityRegisteredSupport : RefreshParams] Do not found CommunityActReward. level : {0}",
                   mine->BoxLevel()));
    }
    FillHeader();
    FillActKings();
    FillMenu();
    FillMemberAct();
    FillMyHistory();
    CollectListViewData();
}

void CommunityRegisteredSupport::FillHeader() {
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    const int32_t level = static_cast<int32_t>(mine->BoxLevel());
    param->currentLevel = level;
    // At the top level the next level is the level itself, so the point condition below is that
    // level's own. With a maximum of 5, level 4 aims at 5 and level 5 stays at 5.
    param->nextLevel = level == CommunityActReward::MaxLevel() ? level : level + 1;
    param->currentPoint = mine->ActPoint();
    if (const Ref<CommunityActReward> reward = CommunityActReward::GetByLevel(level)) {
        param->npcSprite = reward->NpcCdnSprite();
        param->boxSprite = reward->Item() ? reward->Item()->GetCdnSprite() : nullptr;
        param->boxName = reward->NameCode();
        Ref<CommunityActReward> next = CommunityActReward::GetByLevel(param->nextLevel);
        if (!next) {
            Log::Error(
                Format("[CommunityRegistered : RefreshSupportParams] Do not found nextActReward. next level : {0}",
                       param->nextLevel));
            // With no entry for the next level, the current level's condition is used so that the
            // header still gets a number.
            next = reward;
        }
        param->conditionPoint = next->PointCondition();
        return;
    }
    // Reached when the level has no reward entry, which after the check in RefreshParams means a
    // level of 0 or below. The target is then the condition of level 1.
    param->boxName = LocaleCode::FAMILY_BOX_LEVEL_0;
    const Ref<CommunityActReward> first = CommunityActReward::GetByLevel(1);
    if (!first) Log::Error("[CommunityRegistered : RefreshSupportParams] Do not found nextActReward. next level : 1");
    // Without a level 1 entry the target is set 100 above the current points, for example 350 for
    // a club with 250, so it stays ahead of them.
    param->conditionPoint = first ? first->PointCondition() : param->currentPoint + 100;
}

void CommunityRegisteredSupport::FillActKings() {
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    const auto kings = MakeRef<ItemViewContentsActKing::Data>();
    const CommunityTendencyType tendencies[] = {CommunityTendencyType::Gaming, CommunityTendencyType::Sharing,
                                                CommunityTendencyType::Society};
    for (int kind = 0; kind < 3; ++kind) {
        const auto box = MakeRef<ItemViewContentsKingBoxView::Data>();
        // Added before the king is looked up, so there are three boxes even when a kind has no
        // king, and a box's position tells its kind.
        kings->kingDatas.Add(box);
        const Ref<UserItem> king = mine->GetActKing(tendencies[kind]);
        if (!king) continue;
        box->userId = king->UserID();
        box->isSelf = king->UserID() == me->UserID();
        box->nickname = king->NickName();
        box->point = king->Community().GetActPoint(Kinds[kind]);
        // The outfit may arrive after this method has returned. DressKing then writes it into this
        // same box, which the finished row already refers to, so no row has to be rebuilt.
        DressKing(box, king);
    }
    listViewDatas[ActKingSection].Add(MakeRow(ViewType::actKing, kings));
}

void CommunityRegisteredSupport::FillMenu() {
    const auto menu = MakeRef<ItemViewContentsMenu::Data>();
    menu->isSelectedMemberAct = visibleType == VisibleType::memberAct;
    // This section clears itself because RefreshViewWithMenu calls FillMenu without emptying the
    // sections; otherwise each click would add another menu row.
    listViewDatas[MenuSection].Clear();
    listViewDatas[MenuSection].Add(MakeRow(ViewType::menu, menu));
}

void CommunityRegisteredSupport::FillMemberAct() {
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    bool shownBg = true;
    for (const auto& [id, member] : CommunityItem::MyData()->Members()) {
        const auto grade = member->Community().Grade();
        // Members without a grade and those still pending get no row.
        if (grade == CommunityItem::Grade::None || grade == CommunityItem::Grade::Pending) continue;
        const auto row = MakeRef<ItemViewContentsMemberAct::Data>();
        row->userId = id;
        row->isSelf = id == me->UserID();
        row->shownBg = shownBg;
        // Flipped only for members that get a row, so the stripes keep alternating across skipped
        // ones: shown, pending, shown gives true, nothing, false.
        shownBg = !shownBg;
        row->rankingGrade = member->Ranking().Grade();
        row->nickname = member->NickName();
        row->memberGrade = CommunityItem::MemberGradeToString(grade);
        const auto boxes = Boxes(member->Community());
        row->gamingBoxData = boxes[0];
        row->sharingBoxData = boxes[1];
        row->societyBoxData = boxes[2];
        listViewDatas[MemberActSection].Add(MakeRow(ViewType::memberAct, row));
    }
}

void CommunityRegisteredSupport::FillMyHistory() {
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    const auto title = MakeRef<ItemViewContentsMyHistoryTitle::Data>();
    title->userId = me->UserID();
    title->point = me->Community().ActPoint();
    const auto boxes = Boxes(me->Community());
    title->gamingData = boxes[0];
    title->sharingData = boxes[1];
    title->societyData = boxes[2];
    listViewDatas[MyHistoryTitleSection].Add(MakeRow(ViewType::myHistoryTitle, title));

    // Read once, so that all entries count their days from the same moment.
    const DateTime now = Core::NetTime::Time();
    for (const auto& entry : Community::CommunityActHistoryController::Datas()) {
        const auto row = MakeRef<ItemViewContentsMyHistory::Data>();
        // Without an icon for the tendency, typeIcon is left as it was created.
        if (const Ref<Engine::Sprite> icon = TendencyIcon(entry->TendencyType))
            row->typeIcon = MakeRef<CdnHelper::CdnSprite>(icon);
        row->date = View::Content::Community::DaysAgoText(entry->Date, now);
        row->desc = Description(entry->ActDetailType);
        row->addPoint = entry->Point;
        listViewDatas[MyHistorySection].Add(MakeRow(ViewType::myHistory, row));
    }
}

// Joins the sections in display order. The list receives Refs to the rows, and the sections keep
// theirs, which lets the menu switch halves without reading the members or the history again.
void CommunityRegisteredSupport::CollectListViewData() {
    const Ref<ListViewData>& rows = param->listViewData;
    rows->Clear();
    rows->AddRange(listViewDatas[ActKingSection]);
    rows->AddRange(listViewDatas[MenuSection]);
    if (visibleType == VisibleType::memberAct) {
        rows->AddRange(listViewDatas[MemberActSection]);
    } else {
        rows->AddRange(listViewDatas[MyHistoryTitleSection]);
        rows->AddRange(listViewDatas[MyHistorySection]);
    }
}

void CommunityRegisteredSupport::RefreshViewWithMenu(VisibleType type) {
    // While the tab is closed the request is dropped entirely, and visibleType keeps its earlier
    // value.
    if (!param || !view) return;
    visibleType = type;
    // The menu row carries the mark of the selected half, so it is the one row that must be made
    // anew, and only after visibleType has changed.
    FillMenu();
    CollectListViewData();
    view->SetView(param);
}

// The closure holds the box and the king by Ref, so both outlast FillActKings while the details
// are on their way. If a refresh has replaced the rows by then, the look goes into the old box and
// the redraw shows the new rows.
void CommunityRegisteredSupport::DressKing(const Ref<ItemViewContentsKingBoxView::Data>& box,
                                           const Ref<UserItem>& king) {
    const auto dress = [this, box, king] {
        // A king without an outfit keeps a box without a look, and no redraw is started.
        if (!king->Coordi()) return;
        box->nuvoLookData = CharacterNuvoHelper::CreateLookData(true, *king->Coordi());
        // Looks that arrive together make one redraw.
        CoroutineTaskManager::RemoveTask(actKingRefresher);
        actKingRefresher = CoroutineTaskManager::AddTask(RedrawKings());
    };
    if (king->HasState(UserItem::State::ReceiveUserDetail)) return dress();
    king->Update(UserItem::State::ReceiveUserDetail, {this, [dress] { dress(); }});
}

// Waits three frames before drawing, and DressKing restarts the wait for each further look. With
// looks at frames 10 and 12, the first wait is cancelled and the draw comes at about frame 15.
Task CommunityRegisteredSupport::RedrawKings() {
    for (int frame = 0; frame < 3; ++frame) co_await NextFrame();
    actKingRefresher = nullptr;
    // Checked after the wait because details that arrive after Close can still start this task; it
    // then ends without drawing.
    if (view && param) view->SetView(param);
}

void CommunityRegisteredSupport::ShowUserInfoPopup(const Any& userId) {
    // The event has to carry the id as int64_t. An id of -1 stands for no user and opens nothing.
    if (const int64_t id = userId.As<int64_t>(); id != -1) PopupController::PlayerProfilePop::Show(id);
}

void CommunityRegisteredSupport::ChangeMenuToMemberAct() { RefreshViewWithMenu(VisibleType::memberAct); }

void CommunityRegisteredSupport::ChangeMenuToMyHistory() { RefreshViewWithMenu(VisibleType::myHistory); }

void CommunityRegisteredSupport::OnClickButton() { BuiltInAudio::Play(BuiltInAudio::NormalButton); }

}
