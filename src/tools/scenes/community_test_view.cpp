/*
 * Drives a chain of server requests from two buttons, each step starting in the callback of the
 * one before: create an account, log in, then run the step that was passed along, which is either
 * founding a club or reading the recommended list. Begin must finish the network and asset start
 * before the buttons open. For a batch, the founding callback only marks CreateDone, and OnFrame
 * then starts the next round or ends the batch. SceneServices is opened in OnCreate, stepped in
 * OnFrame and closed in OnDestroy.
 */
#include "tools/scenes/community_test_view.h"

#include "content/pipeline/asset.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "features/community/model/community_item.h"
#include "features/community/model/community_service.h"
#include "features/player/model/account.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/net_stat.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "runtime/text/parse_number.h"
#include "runtime/text/utf8.h"
#include "tools/devpages/dummy_name_pool.h"
#include "tools/scenes/scene_services.h"

namespace Program::View::Test {

using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::Type::CommunityOpenType;
using Model::Domain::Type::CommunityTendencyType;
using Model::Service::Content::Account;
using Model::Service::Content::CommunityItem;
using Model::Service::Content::DummyNamePool;
using Program::Test::SceneServices;

REGISTER_COMPONENT(CommunityTestView, createButton, createCountInputField, getRecommendedListButton);

namespace {

// Counted in UTF-16 units, not in bytes: a Hangul syllable is one unit but three bytes in UTF-8.
constexpr int NameUnits = 12;
constexpr int32_t MostBadgeId = 10;

}

const List<std::string>& CommunityTestView::Descriptions() {
    static const List<std::string> descriptions{
        "매일 밤 함께 연주해요",
        "느긋하게 즐기는 리듬 모임입니다. 누구나 환영해요!",
        "하드 난이도 정복을 목표로 하는 소모임",
        "셀 수집가들의 모임, 희귀 셀 정보를 나눠요",
        "주말마다 랭크전 같이 돌아요",
        "옷장 자랑하고 코디 이야기 나누는 곳입니다",
        "초보도 괜찮아요, 천천히 같이 성장해요",
        "밤하늘 아래 노래하는 친구들",
        "콤보가 끊겨도 웃으며 다시 도전하는 사람들",
        "매주 목표 점수를 정하고 함께 달성해요. 출석은 자유!",
        "스토리 좋아하는 분들 모여라",
        "조용히 플레이하고 가끔 인사해요",
        "시즌마다 상위권을 노리는 경쟁 소모임입니다",
        "퇴근 후 한 곡씩, 하루를 마무리해요",
        "서로 응원하고 칭찬하는 따뜻한 소모임",
        "롱노트 장인들의 비밀 연습실",
        "매일 출석, 매일 연주, 매일 성장",
        "새로운 곡이 나오면 제일 먼저 도전해요",
        "귀여운 셀을 사랑하는 모임",
        "리듬감을 키우고 싶은 분들 함께해요. 팁을 나누고 기록을 공유하며, 다 같이 한 단계씩 올라가요!",
        "아침형 플레이어 환영",
        "별빛처럼 반짝이는 연주를 꿈꿔요",
        "편하게 들렀다 가세요",
    };
    return descriptions;
}

const List<std::string>& CommunityTestView::Names() {
    static const List<std::string> names{
        "별빛",   "달무리", "노을",   "은하수",   "새벽",       "하늘빛",     "꿈결",     "봄바람",   "여름밤",
        "가을비", "겨울별", "반짝이", "멜로디",   "하모니",     "리듬타기",   "박자놀이", "콩나물",   "음표친구",
        "무지개", "솜사탕", "구름빵", "달빛정원", "별똥별",     "꽃잎",       "바람개비", "종달새",   "파랑새",
        "오로라", "샛별",   "초승달", "보름달",   "한밤의연주", "밤하늘극장", "작은별",   "모래시계", "나비",
        "물결",   "은방울", "햇살",   "사탕가게", "별자리",     "노래하는숲", "푸른밤",   "달토끼",   "별빛오케스트라",
    };
    return names;
}

// Pads the stem with random digits, so that repeated stems seldom give the same name. A stem of 2
// units gets 10 digits and one of 11 units gets a single digit, while one of 12 or more comes back
// unchanged.
std::string CommunityTestView::MakeName(const std::string& stem) {
    std::string name = stem;
    if (Utf16Length(stem) > NameUnits - 1) return name;
    while (Utf16Length(name) < NameUnits) name += static_cast<char>('0' + ::Random::Shared().Range(0, 10));
    return name;
}

void CommunityTestView::OnCreate() {
    BaseView::OnCreate();
    SceneServices::Open();
    createButton->OnClick().Add({this, &CommunityTestView::OnClickCreate});
    getRecommendedListButton->OnClick().Add({this, &CommunityTestView::OnClickRecommended});
    // The buttons stay off until Begin has the network state and the assets ready, since both of
    // them lead straight to requests.
    SetButtons(false);
}

// The handle is kept so that OnDestroy can remove the task if the view goes away while it still
// waits.
void CommunityTestView::OnFirstFrame() { beginning = CoroutineTaskManager::AddTask(Begin()); }

Task CommunityTestView::Begin() {
    state = State::Init;
    Log::Info("NetState start");
    // The two waits run in sequence: the asset start is not requested before the network state is
    // Complete. Each wait gives the frame back, so OnFrame keeps stepping the services meanwhile.
    Core::NetStat::Start();
    while (Core::NetStat::GetState() != Core::NetStat::State::Complete) co_await NextFrame();
    Log::Info("Asset start");
    Model::Service::Asset::Start(true);
    while (!Model::Service::Asset::IsDone()) co_await NextFrame();
    Log::Info("On your mark");
    // The state stays Init here; OnFrame acts on CreateDone alone, so nothing begins until a
    // click.
    SetButtons(true);
}

void CommunityTestView::OnFrame() {
    SceneServices::Update();
    // CreateAccount sets the state to Create, so one CreateDone starts one round and the frames
    // during its requests pass through here without effect.
    if (state != State::CreateDone) return;
    // The founding callback has already taken its round off, so a count of 0 means that the round
    // just reported was the last.
    if (remainCreateCount < 1) {
        state = State::Idle;
        SetButtons(true);
    } else {
        CreateAccount({this, &CommunityTestView::CreateCommunity});
    }
}

void CommunityTestView::OnDestroy() {
    // The task goes first, because Begin touches the state and the buttons of this view whenever
    // it resumes.
    CoroutineTaskManager::RemoveTask(beginning);
    BaseView::OnDestroy();
    SceneServices::Close();
}

void CommunityTestView::SetButtons(bool enabled) {
    createButton->SetInteractable(enabled);
    getRecommendedListButton->SetInteractable(enabled);
}

// A count that does not read throws before anything starts, and the frame loop logs it.
void CommunityTestView::OnClickCreate() {
    // The first round starts right here and OnFrame starts the others. With 3 typed in, the count
    // falls to 2 and then 1, each giving another round, and at 0 the batch ends.
    remainCreateCount = ParseNumber<int32_t>(createCountInputField->GetText());
    SetButtons(false);
    CreateAccount({this, &CommunityTestView::CreateCommunity});
}

void CommunityTestView::OnClickRecommended() {
    SetButtons(false);
    // This path never reaches CreateDone, so OnFrame founds no club after it and the remaining
    // count is left untouched.
    CreateAccount({this, &CommunityTestView::GetRecommendedList});
}

// Begins a round for either button; nextStep is carried through the login and called with the new
// nick once that succeeds.
void CommunityTestView::CreateAccount(NextStep nextStep) {
    state = State::Create;
    // Nothing of the previous player may stay in the club model.
    CommunityItem::Close();
    CommunityItem::Open();
    // The login of the previous round is dropped before a new account is asked for, as every round
    // plays a different player.
    Account::ClearAuth();
    const std::string nick = DummyNamePool::GetUniqueName();
    Log::Info("");
    Log::Info(Format("Create account : {0}", nick));
    Account::CreateNewAccount(nick,
                              {this, [this, nick, nextStep](Account::HttpResult result) {
                                   if (result == Account::HttpResult::Success) return Login(nick, nextStep);
                                   Log::Warning(Format("Failed to create account : {0}\nResult : {1}", nick, result));
                                   // A failure ends the whole batch: the state remains Create, so
                                   // OnFrame starts no further round, and the developer gets the
                                   // buttons back.
                                   SetButtons(true);
                               }});
}

void CommunityTestView::Login(const std::string& nick, NextStep nextStep) {
    Log::Info(Format("Login account : {0}", nick));
    Account::Login(nullptr, {this, [this, nick, nextStep](Account::HttpResult result) {
                                 if (result == Account::HttpResult::Success) return nextStep(nick);
                                 Log::Warning(Format("Failed to login : {0}\nResult : {1}", nick, result));
                                 // Ends the batch in the same way as a failed account creation
                                 // does.
                                 SetButtons(true);
                             }});
}

void CommunityTestView::CreateCommunity(const std::string& nick) {
    ::Random& random = ::Random::Shared();
    // The upper bound of Range is exclusive, so the list's count can be passed as it is. The
    // reference stays valid because the list is static.
    const std::string& description = Descriptions()[random.Range(0, Descriptions().Count())];
    const std::string name = MakeName(Names()[random.Range(0, Names().Count())]);
    Log::Info(Format("Create community. name {0},  desc {1}", name, description));
    // The added 1 makes the largest id reachable: the draw gives 1 to 10.
    const int32_t badgeId = random.Range(1, MostBadgeId + 1);
    // The casts take the drawn numbers as enum values: 0 to 2 for the tendency and 0 or 1 for the
    // openness.
    const auto tendency = static_cast<CommunityTendencyType>(random.Range(0, 3));
    const auto openType = static_cast<CommunityOpenType>(random.Range(0, 2));
    // When the model declines to send, no report comes and the batch stays where it is.
    CommunityItem::Create(name, description, badgeId, tendency, openType,
                          {this, [this, nick](CommunityItem::Result result, Ref<CommunityItem>) {
                               // A refused club is logged but still uses up its round, so one
                               // refusal does not stop the batch and does not lengthen it.
                               if (result != CommunityItem::Result::OK) {
                                   Log::Warning(Format("Failed to create community : {0}\nResult : {1}", nick, result));
                               }
                               Log::Info("Done.");
                               --remainCreateCount;
                               // Only marks the round as finished; the next account is started
                               // from OnFrame and not from inside this callback.
                               state = State::CreateDone;
                           }});
}

void CommunityTestView::GetRecommendedList(const std::string& nick) {
    Log::Info(Format("Get recommended list : {0}", nick));
    // The search has to be accepted before GetNextList is asked for its results.
    if (!CommunityItem::Search()) {
        Log::Warning(Format("Failed to search : {0}", nick));
        return;
    }
    CommunityItem::GetNextList(
        {this, [this, nick](CommunityItem::Result result, Ref<List<Ref<CommunityItem>>> list) {
             if (result != CommunityItem::Result::OK) {
                 Log::Warning(Format("Failed to GetNextList : {0}\nResult : {1}", nick, result));
                 return;
             }
             // An OK result can still come without a list, so the pointer is tested separately
             // before the loop reads it.
             if (!list) {
                 Log::Warning(Format("Failed to GetNextList : {0}\nResult : received communities is null", nick));
                 return;
             }
             for (const Ref<CommunityItem>& club : *list) Log::Info(Format("    - {0}", club->Name()));
             // The developer may ask again, or found more clubs.
             SetButtons(true);
         }});
}

}
