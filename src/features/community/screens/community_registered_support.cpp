#include "features/community/screens/community_registered_support.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "features/community/model/community_act_history.h"
#include "features/community/model/community_act_reward.h"
#include "features/community/model/community_item.h"
#include "features/community/screens/chat/community_registered_view.h"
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
using Model::Domain::Type::CommunityActDetailType;
using Model::Domain::Type::CommunityPointType;
using Model::Domain::Type::CommunityTendencyType;
using Program::View::UILocale;
using Program::View::Content::Community::SupportList::ActBox;
using Program::View::Content::Community::SupportList::ItemViewEvent;
using Program::View::Content::Community::SupportList::ViewType;
namespace LocaleCode = Model::Domain::Code::LocaleCode;

namespace {

constexpr CommunityPointType Kinds[] = {CommunityPointType::Gaming, CommunityPointType::Sharing, CommunityPointType::Society};

std::array<ActBox, 3> Boxes(const UserCommunityData& data) {
    const int32_t limits[] = {CommunityItem::LimitPoint_Game(), CommunityItem::LimitPoint_Share(),
                              CommunityItem::LimitPoint_Society()};
    std::array<ActBox, 3> boxes;
    for (int kind = 0; kind < 3; ++kind) {
        boxes[kind].point = data.GetActPoint(Kinds[kind]);
        boxes[kind].isMaxPoint = boxes[kind].point >= limits[kind];
    }
    return boxes;
}

UILocale::Data Description(CommunityActDetailType type) {
    struct Text {
        CommunityActDetailType type;
        Model::Domain::TextId code;
    };
    static constexpr Text Texts[] = {
        {CommunityActDetailType::GamingStoryClear, LocaleCode::FAMILY_BOXINFO_ACTIVE_POINT_1},
        {CommunityActDetailType::GamingRankingWin, LocaleCode::FAMILY_BOXINFO_ACTIVE_POINT_2},
        {CommunityActDetailType::GamingRaduvClear, LocaleCode::FAMILY_BOXINFO_ACTIVE_POINT_7},
        {CommunityActDetailType::GamingRadadudirClear, LocaleCode::FAMILY_BOXINFO_ACTIVE_POINT_8},
        {CommunityActDetailType::MusicTicketRequest, LocaleCode::FAMILY_BOXINFO_ACTIVE_POINT_3},
        {CommunityActDetailType::MusicTicketHelp, LocaleCode::FAMILY_BOXINFO_ACTIVE_POINT_4},
        {CommunityActDetailType::SocietyGiveLike, LocaleCode::FAMILY_BOXINFO_ACTIVE_POINT_5},
        {CommunityActDetailType::SocietyMessage, LocaleCode::FAMILY_BOXINFO_ACTIVE_POINT_6},
    };
    for (const Text& text : Texts) {
        if (text.type == type) return UILocale::Data(text.code);
    }
    return UILocale::Data::Empty();
}

}

void CommunityRegisteredSupport::Open(const Handle<Program::View::Content::Community::CommunityRegisteredView>& registeredView) {
    view = registeredView->SupportTabView();
    Ref<TabView::Params>& kept = registeredView->Param()->supportParam;
    if (!kept) kept = MakeRef<TabView::Params>();
    param = kept;
    view->BindEvent(TabView::Event::onClick_ShowInfoPopup, {this, [] {
                        BuiltInAudio::Play(BuiltInAudio::NormalButton);
                        PopupController::Community::CommunityActRewardsPop::Show();
                    }});
    const auto list = view->ListView();
    list->BindEvent(ItemViewEvent::onClick_Self, {this, &CommunityRegisteredSupport::ShowUserInfoPopup});
    list->BindEvent(ItemViewEvent::onClick_MemberActMenu, {this, [this] { RefreshViewWithMenu(VisibleType::memberAct); }});
    list->BindEvent(ItemViewEvent::onClick_MyHistoryMenu, {this, [this] { RefreshViewWithMenu(VisibleType::myHistory); }});
    list->BindEvent(ItemViewEvent::onClick_Button, {this, [] { BuiltInAudio::Play(BuiltInAudio::NormalButton); }});
}

void CommunityRegisteredSupport::Close() {
    if (view) {
        view->RemoveEventAll();
        view->ListView()->RemoveEventAll();
        view->ListView()->Clear();
    }
    CoroutineTaskManager::RemoveTask(actKingRefresher);
    actKingRefresher = nullptr;
    for (List<Ref<Row>>& section : sections) section.Clear();
    view = nullptr;
    param = nullptr;
}

std::string CommunityRegisteredSupport::DaysAgo(DateTime date, DateTime now) {
    const double days = (now - date).TotalDays();
    if (days < 1) return "오늘";
    if (days < 2) return "어제";
    return Format("{0}일 전", static_cast<int64_t>(days));
}

void CommunityRegisteredSupport::RefreshParams() {
    if (!param) return;
    param->Clear();
    for (List<Ref<Row>>& section : sections) section.Clear();
    const Ref<UserItem> me = UserItem::MyDataIfOpen();
    if (!me) return Log::Error("[CommunityRegisteredSupport : RefreshParams] Do not found ME!");
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    if (!mine) return Log::Error("[communityRegisteredSupport : RefreshParams] Do not found myCommunity");
    const Ref<CommunityActReward> reward = CommunityActReward::GetByLevel(mine->BoxLevel());
    if (!reward && mine->BoxLevel() > 0) {
        return Log::Error(Format("[CommunityRegisteredSupport : RefreshParams] Do not found CommunityActReward. level : {0}",
                                 mine->BoxLevel()));
    }
    FillHeader();

    const auto kings = MakeRef<Row>();
    kings->viewType = ViewType::actKing;
    const CommunityTendencyType tendencies[] = {CommunityTendencyType::Gaming, CommunityTendencyType::Sharing,
                                                CommunityTendencyType::Society};
    for (int kind = 0; kind < 3; ++kind) {
        if (const Ref<UserItem> king = mine->GetActKing(tendencies[kind])) {
            kings->kings[kind] = {.userId = king->UserID(),
                                  .isSelf = king->UserID() == me->UserID(),
                                  .nickname = king->NickName(),
                                  .point = king->Community().GetActPoint(Kinds[kind])};
            DressKing(kings, kind, king);
        }
    }
    sections[0].Add(kings);

    const auto menu = MakeRef<Row>();
    menu->viewType = ViewType::menu;
    menu->isSelectedMemberAct = visibleType == VisibleType::memberAct;
    sections[1].Add(menu);

    bool shownBg = true;
    for (const auto& [id, member] : mine->Members()) {
        const auto grade = member->Community().Grade();
        if (grade == CommunityItem::Grade::None || grade == CommunityItem::Grade::Pending) continue;
        const auto row = MakeRef<Row>();
        row->viewType = ViewType::memberAct;
        row->userId = id;
        row->isSelf = id == me->UserID();
        row->shownBg = shownBg;
        shownBg = !shownBg;
        row->rankingGrade = member->Ranking().Grade();
        row->nickname = member->NickName();
        row->memberGrade = CommunityItem::MemberGradeToString(grade);
        row->boxes = Boxes(member->Community());
        sections[2].Add(row);
    }

    const auto title = MakeRef<Row>();
    title->viewType = ViewType::myHistoryTitle;
    title->userId = me->UserID();
    title->point = me->Community().ActPoint();
    title->boxes = Boxes(me->Community());
    sections[3].Add(title);

    const DateTime now = Core::NetTime::Time();
    for (const auto& entry : Community::CommunityActHistoryController::Datas()) {
        const auto row = MakeRef<Row>();
        row->viewType = ViewType::myHistory;
        row->typeIcon = static_cast<int32_t>(entry->TendencyType);
        row->date = DaysAgo(entry->Date, now);
        row->desc = Description(entry->ActDetailType);
        row->addPoint = entry->Point;
        sections[4].Add(row);
    }
    CollectListViewData();
}

void CommunityRegisteredSupport::FillHeader() {
    const Ref<CommunityItem> mine = CommunityItem::MyData();
    const int64_t level = mine->BoxLevel();
    param->currentLevel = level;
    param->nextLevel = level == CommunityActReward::MaxLevel() ? level : level + 1;
    param->currentPoint = mine->ActPoint();
    if (const Ref<CommunityActReward> reward = CommunityActReward::GetByLevel(level)) {
        param->npcSprite = reward->NpcCdnSprite();
        param->boxSprite = reward->Item() ? reward->Item()->GetCdnSprite() : nullptr;
        param->boxName = reward->NameCode();
        Ref<CommunityActReward> next = CommunityActReward::GetByLevel(param->nextLevel);
        if (!next) {
            Log::Error(Format("[CommunityRegistered : RefreshSupportParams] Do not found nextActReward. next level : {0}",
                              param->nextLevel));
            next = reward;
        }
        param->conditionPoint = next->PointCondition();
        return;
    }
    param->boxName = LocaleCode::FAMILY_BOX_LEVEL_0;
    const Ref<CommunityActReward> first = CommunityActReward::GetByLevel(1);
    if (!first) Log::Error("[CommunityRegistered : RefreshSupportParams] Do not found nextActReward. next level : 1");
    param->conditionPoint = first ? first->PointCondition() : param->currentPoint + 100;
}

void CommunityRegisteredSupport::CollectListViewData() {
    param->listViewData->Clear();
    param->listViewData->AddRange(sections[0]);
    param->listViewData->AddRange(sections[1]);
    if (visibleType == VisibleType::memberAct) {
        param->listViewData->AddRange(sections[2]);
    } else {
        param->listViewData->AddRange(sections[3]);
        param->listViewData->AddRange(sections[4]);
    }
}

void CommunityRegisteredSupport::RefreshViewWithMenu(VisibleType type) {
    if (!param || !view) return;
    visibleType = type;
    if (!sections[1].IsEmpty()) sections[1][0]->isSelectedMemberAct = type == VisibleType::memberAct;
    CollectListViewData();
    view->SetView(param);
}

void CommunityRegisteredSupport::DressKing(const Ref<Row>& row, int kind, const Ref<UserItem>& king) {
    const auto dress = [row, kind, king] {
        if (king->Coordi()) row->kings[kind].look = CharacterNuvoHelper::CreateLookData(true, *king->Coordi());
    };
    if (king->HasState(UserItem::State::ReceiveUserDetail)) return dress();
    king->Update(UserItem::State::ReceiveUserDetail, {this, [this, dress] {
                     dress();
                     // Looks that arrive together make one redraw.
                     CoroutineTaskManager::RemoveTask(actKingRefresher);
                     actKingRefresher = CoroutineTaskManager::AddTask(RedrawKings());
                 }});
}

Task CommunityRegisteredSupport::RedrawKings() {
    for (int frame = 0; frame < 3; ++frame) co_await NextFrame();
    actKingRefresher = nullptr;
    if (view && param) view->SetView(param);
}

void CommunityRegisteredSupport::ShowUserInfoPopup(int64_t userId) {
    if (userId != -1) PopupController::PlayerProfilePop::Show(userId);
}

}
