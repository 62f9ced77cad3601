// The lobby first: its views name a Common namespace that the season views' one would hide.
#include "features/lobby/screens/lobby.h"
#include "features/season/screens/selecting/raduv_selecting.h"

#include "audio/builtin/bgm_manager.h"
#include "audio/builtin/built_in_audio.h"
#include "content/domain/code/locale_code.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/events/broker.h"
#include "features/player/model/tutorial_controller.h"
#include "features/season/model/raduv.h"
#include "features/season/model/raduv_user_rank_item.h"
#include "features/season/screens/page/raduv.h"
#include "features/season/screens/popups/raduv_music_rank_info_pop.h"
#include "foundation/tasks/coroutine_task_manager.h"
#include "net/net_time.h"
#include "popup/system/system_pop.h"
#include "view/overlays/fade.h"
#include "view/overlays/fade_helper.h"
#include "view/overlays/simple_indicator_view.h"
#include "view/validation/text_valid_check_helper.h"
#include "widgets/common/content/simple_timer_view.h"
#include "widgets/common/topbar/top_view.h"

namespace Program::Presents::RaduvPage {

using namespace View::Content::Raduv::Selecting;
using Core::GlobalEventManager;
using Core::GlobalEvents::Category;
using Core::GlobalEvents::RaduvType;
using Extension::Lumo3D::CoroutineTaskManager;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Domain::Type::TutorialCode;
using Model::Service::Content::Locale;
using Model::Service::Content::BgmManager;
using Model::Service::Content::BuiltInAudio;
using Model::Service::Content::TutorialController;
using Model::Service::Implement::ClientErrorLogHandler;
using PopupController::SystemPop;
using PopupController::SystemPopBtnStyle;
using PopupController::SystemPopResult;
using View::UILocale;
using Event = SelectingView::Event;
using RaduvModel = Model::Service::Content::Raduv;

namespace {

using Codes = Model::Domain::Code::LocaleCode::Codes;

// The code's own value serves as the text id. While the locale service is closed the result is an
// empty string and Locale::Get is not reached.
std::string Text(Codes code) {
    return Locale::IsOpened() ? Locale::Get(static_cast<Model::Domain::TextId>(code), "") : std::string();
}

/// Lower case, without blanks: how a name and a keyword are compared.
std::string Folded(const std::string& text) {
    std::string folded;
    folded.reserve(text.size());
    for (const char each : text) {
        // The cast keeps isspace and tolower within their defined range: where char is signed, a
        // UTF-8 byte such as 0xEB would reach them as a negative number.
        const auto byte = static_cast<unsigned char>(each);
        // Blanks are dropped and letters lowered for ASCII alone. Bytes from 0x80 up are parts of
        // longer UTF-8 characters and pass through unchanged, so "A b냥" becomes "ab냥", while an
        // accented capital keeps its case.
        if (byte < 0x80 && std::isspace(byte)) continue;
        folded += byte < 0x80 ? static_cast<char>(std::tolower(byte)) : each;
    }
    return folded;
}

// The common exit for a pick or a top-fans request that does not come back OK; it carries no
// specific code, unlike the calls below that name the missing object.
void SystemExcept() { Raduv::SystemExcept(AnalystClientErrorCode::None, std::string(), std::string(), std::string()); }

}

// Base::Init comes first because View() is then asked for the SelectingView. The three panels
// start switched off, and the state methods show them later.
bool Selecting::Init(const Handle<Engine::Node>& root, const Ref<Engine::Template>& viewTemplate,
                     ChangeStateFunc changeStateFunc) {
    if (!Base::Init(root, viewTemplate, std::move(changeStateFunc))) return false;
    view = View()->GetComponent<SelectingView>();
    if (!view) {
        Release();
        return false;
    }
    // Lists that exist are kept. Release sets both to null, so an Init after a Release makes them
    // anew.
    if (!artistViewDatas) artistViewDatas = MakeRef<ArtistViewDatas>();
    if (!musicViewDatas) musicViewDatas = MakeRef<MusicViewDatas>();
    // Counts down to the next midnight of the network time: at 15:30 on the 4th, Date() drops the
    // hours and the added day gives 00:00 on the 5th.
    view->Timer()->SetView(Core::NetTime::Time().Date().AddDays(1), View::Content::Common::SimpleTimerView::Type::Ranking, true);
    view->BindEvent(Event::onClick_Back, {this, &Selecting::OnBack});
    view->GetArtistView()->GetNode()->SetActive(false);
    view->GetMusicView()->GetNode()->SetActive(false);
    if (!view->GetRankView()) {
        Raduv::SystemExcept(AnalystClientErrorCode::Raduv_Selecting_Init_Null_RankView, std::string(), std::string(),
                            std::string());
        return false;
    }
    view->GetRankView()->GetNode()->SetActive(false);
    helper = MakeRef<Helper::MusicRankHelper>();
    const Handle<RankView> rankView = view->GetRankView();
    // The helper is given the rank view's two setters as actions; RefreshView sets them off once
    // the helper has opened.
    helper->SetActionRefreshMyView({rankView, &RankView::SetMyView});
    helper->SetActionRefreshRankView({rankView, &RankView::SetRankView});
    GlobalEventManager::Regist(Category::Raduv, RaduvType::Pick, {this, &Selecting::FunctionPick});
    return true;
}

void Selecting::Show() {
    Base::Show();
    View::Common::TopView::Show(true, false);
    BgmManager::Play(Model::Domain::Type::AudioPathType::Builtin, "NUVO_Bg_Streaming.a", true, false, false);
    const Ref<Model::Service::Content::RaduvSeason> season = RaduvModel::OnGoingSeason();
    // A season that already holds a picked song opens on the chart, otherwise the artists come
    // first. Each of the two has its own tutorial flag, which is true until that tutorial has been
    // cleared.
    if (season && season->GetMusic()) return SetStateRanking(!TutorialController::IsCleared(TutorialCode::RADUV_RANKING));
    SetStateSelectArtist(false, !TutorialController::IsCleared(TutorialCode::RADUV_SELECT));
}

// Callers switch the state before they bind anything. The states share events such as
// onClick_Item, so a handler bound first would be taken away again with the bindings of the state
// being left. Setting the current state again returns at once and leaves its bindings alone.
void Selecting::SetState(State newState) {
    if (state == newState) return;
    const State left = state;
    state = newState;
    ReleaseBindings(left);
}

// Undoes what the method of the given state bound, and stops that state's tasks. The state is
// passed in because SetState has already overwritten the field. None and Out bind nothing, so they
// fall to the default.
void Selecting::ReleaseBindings(State left) {
    if (!view) return;
    switch (left) {
        case State::SelectArtist:
            CoroutineTaskManager::RemoveTask(searchCoroutine);
            CoroutineTaskManager::RemoveTask(selectArtistCoroutine);
            // Search and SelectArtist return at once while their handle is set, so a handle left
            // behind here would block them on the next visit.
            searchCoroutine = selectArtistCoroutine = nullptr;
            view->RemoveEvent(Event::onClick_Item);
            view->RemoveEvent(Event::onValueChanged_Text);
            view->RemoveEvent(Event::onClick_Search);
            view->RemoveEvent(Event::onEnd_Search);
            break;
        case State::SelectMusic:
            CoroutineTaskManager::RemoveTask(selectMusicCoroutine);
            selectMusicCoroutine = nullptr;
            view->RemoveEvent(Event::onClick_Item);
            view->RemoveEvent(Event::onClick_Refresh);
            break;
        case State::Ranking:
            view->RemoveEvent(Event::onClick_Item);
            view->RemoveEvent(Event::onClick_Refresh);
            view->RemoveEvent(Event::appear_MyItem);
            view->RemoveEvent(Event::disappear_MyItem);
            break;
        default: break;
    }
}

// The artists.

void Selecting::SetStateSelectArtist(bool fromLeft, bool tutorial) {
    SetState(State::SelectArtist);
    // The tutorial waits until the panel has been shown, and is skipped if the player has left by
    // then. It is marked as cleared when it starts, not when it ends.
    view->GetArtistView()->Show(fromLeft, {this, [this, tutorial] {
                                               if (state == State::Out || !tutorial || !view) return;
                                               TutorialController::SetCleared(TutorialCode::RADUV_SELECT);
                                               view->SetSelectArtistTutorial({});
                                           }});
    // Both are reset before the Search at the end of this method. Its empty keyword equals
    // lastSearchKeyword, and only isFirstSearch lets it through; the flag also makes the list fill
    // without the hiding animation.
    lastSearchKeyword.clear();
    isFirstSearch = true;
    view->BindEvent(Event::onClick_Item, {this, [this, tutorial](int32_t index) {
                                              BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                              // The row's index leads to the artist through
                                              // artistCodes, which SearchTask fills in step with
                                              // the rows. An index with no entry, as after the
                                              // list was emptied, is ignored.
                                              if (artistCodes.HasIndex(index)) SelectArtist(artistCodes[index], tutorial);
                                          }});
    view->BindEvent(Event::onValueChanged_Text, {this, [this](std::string text) {
                                                     // If writing the stripped text back raises this
                                                     // event again, the text holds no emoji any more and
                                                     // the handler stops here instead of looping.
                                                     if (text.empty() || !Helper::TextValidCheckHelper::HasEmoji(text)) return;
                                                     Helper::TextValidCheckHelper::ReplaceEmoji(text, "");
                                                     view->GetArtistView()->SetSearchInput(text);
                                                 }});
    view->BindEvent(Event::onClick_Search, {this, [this](std::string text) {
                                                if (text.empty()) return;
                                                BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                                Search(text);
                                            }});
    // Ending a search goes back to the full list, since the empty keyword matches every name. The
    // search button, by contrast, ignores an empty text.
    view->BindEvent(Event::onEnd_Search, {this, [this] { Search(std::string()); }});
    view->SetMusicInfoVisible(false);
    Search(std::string());
}

bool Selecting::NameMatches(const std::string& name, const std::string& keyword) {
    // The keyword loses its blanks too, so "미드나잇 냥" finds "미드나잇냥".
    return Folded(name).find(Folded(keyword)) != std::string::npos;
}

void Selecting::Search(const std::string& keyword) {
    // A keyword that arrives while a search is running is dropped, not queued, and
    // lastSearchKeyword keeps the running one.
    if (searchCoroutine) return;
    if (!isFirstSearch && keyword == lastSearchKeyword) return;
    lastSearchKeyword = keyword;
    searchCoroutine = CoroutineTaskManager::AddTask(SearchTask(keyword, isFirstSearch));
}

// Rebuilds the rows and artistCodes for one keyword. The keyword is taken by value because the
// coroutine can go on after Search has returned, when a reference to the caller's string might
// dangle.
Task Selecting::SearchTask(std::string keyword, bool first) {
    const Handle<ArtistView> artists = view ? view->GetArtistView() : nullptr;
    if (!artists) co_return;
    // A later search hides the old rows and waits half a second before replacing them, so they are
    // not swapped in sight. The direction mode stays on until the new rows have had their half
    // second too.
    if (!first) {
        artists->SetDirectionMode(true);
        artists->HideList();
        co_await Seconds(WhileHideArtistView);
    }
    artistViewDatas->Close();
    artists->ClearAllListItems();
    // Cleared together with the rows, because a row's index must point to the same artist in both
    // lists.
    artistCodes.Clear();
    for (const Ref<Model::Service::Content::RaduvArtist>& artist : RaduvModel::SortedArtistsEnumerator()) {
        if (!artist || artist->MusicCount() < 1) continue;
        // The match is made on the localised name, so it follows the current language. With the
        // locale closed the name is empty, and no keyword but an empty one finds it.
        const std::string name = Locale::IsOpened() ? Locale::Get(artist->ArtistNameLocale(), "") : std::string();
        if (!NameMatches(name, keyword)) continue;
        const int index = artistViewDatas->Count();
        const auto row = MakeRef<ArtistViewData>();
        // The index counts the rows kept, not the artists visited, so the stripes alternate in a
        // filtered list too. It starts at 0, which makes the first row odd, the second even.
        row->isOdd = index % 2 == 0;
        row->hasNew = artist->HasNew();
        row->icon = artist->GetArtistIcon() ? artist->GetArtistIcon()->SmallIcon() : nullptr;
        row->artistName = UILocale::Data(artist->ArtistNameLocale());
        // One song takes the singular text. Zero cannot occur, as artists without songs were
        // skipped above.
        row->localeTracksCount = UILocale::Data::Formatted(
            artist->MusicCount() == 1 ? Codes::RADUV_SELECT_ARTIST_TRACK_TITLE : Codes::RADUV_SELECT_ARTIST_TRACKS_TITLE,
            artist->MusicCount());
        artistViewDatas->Add(row);
        artistCodes.Add(artist->ArtistCode());
    }
    artists->Set(artistViewDatas);
    artists->ShowList(artistViewDatas->Count() > 0);
    if (!first) {
        co_await Seconds(WhileShowArtistView);
        if (artists) artists->SetDirectionMode(false);
    }
    // From here on Search accepts a new keyword; until then, both waits included, it turns them
    // away.
    searchCoroutine = nullptr;
    isFirstSearch = false;
}

void Selecting::SelectArtist(int64_t artistCode, bool tutorial) {
    // A second tap while the first choice is still playing its animation is ignored.
    if (selectArtistCoroutine) return;
    selectArtistCoroutine = CoroutineTaskManager::AddTask(SelectArtistTask(artistCode, tutorial));
}

Task Selecting::SelectArtistTask(int64_t artistCode, bool tutorial) {
    co_await Seconds(UntilEndSelectArtistAnim);
    if (!view) co_return;
    view->GetArtistView()->Hide(true);
    // Cleared before the state changes: leaving SelectArtist removes the task held in this handle,
    // which would be the very one running this line.
    selectArtistCoroutine = nullptr;
    SetStateSelectMusic(artistCode, tutorial);
}

// The songs.

void Selecting::SetStateSelectMusic(int64_t artistCode, bool tutorial) {
    SetState(State::SelectMusic);
    // The tutorial goes on from the artists' panel, where it was already marked as cleared, so
    // nothing is stored here.
    view->GetMusicView()->Show(false, {this, [this, tutorial] {
                                           if (state == State::Out || !tutorial || !view) return;
                                           view->SetSelectMusicTutorial({});
                                       }});
    view->BindEvent(Event::onClick_Item, {this, [this, artistCode](int32_t index) {
                                              BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                              if (musicCodes.HasIndex(index)) SelectMusic(artistCode, musicCodes[index]);
                                          }});
    musicViewDatas->Clear();
    musicCodes.Clear();
    // An unknown artist code gives an empty list.
    if (const Ref<Model::Service::Content::RaduvArtist> artist = RaduvModel::GetArtist(artistCode)) {
        for (int position = 0; position < artist->MusicCount(); ++position) {
            const Ref<Model::Service::Content::RaduvMusic> song = artist->GetMusicWithIndex(position);
            if (!song) continue;
            const auto row = MakeRef<MusicViewData>();
            // The number is the song's place with the artist, while a tap is resolved by row
            // index. If the second of three songs is null, the rows are numbered 1 and 3 but have
            // the indices 0 and 1, which are also their places in musicCodes.
            row->number = position + 1;
            row->musicName = UILocale::Data(song->MusicTitleLocale());
            row->isOdd = row->number % 2 == 1;
            row->isNew = song->IsNew();
            musicViewDatas->Add(row);
            musicCodes.Add(song->MusicCode());
        }
    }
    view->GetMusicView()->Set(musicViewDatas);
    view->SetMusicInfoVisible(false);
}

void Selecting::SelectMusic(int64_t artistCode, int64_t musicCode) {
    if (selectMusicCoroutine) return;
    selectMusicCoroutine = CoroutineTaskManager::AddTask(SelectMusicTask(artistCode, musicCode));
}

Task Selecting::SelectMusicTask(int64_t artistCode, int64_t musicCode) {
    co_await Seconds(UntilEndMusicSelectAnim);
    if (state == State::Out) co_return;
    View::SimpleIndicatorView::Show(1.5f);
    // The handle stays set after the task itself has ended, so another tap cannot send a second
    // pick while this request is under way. It is cleared on success, just before the page moves
    // on to the briefing.
    RaduvModel::HttpPick(artistCode, musicCode, {this, [this](RaduvModel::HttpResult result) {
                                                     View::SimpleIndicatorView::Hide();
                                                     if (result != RaduvModel::HttpResult::OK) return SystemExcept();
                                                     selectMusicCoroutine = nullptr;
                                                     ChangeState(RaduvPage::State::Briefing);
                                                 }});
}

// The chart.

void Selecting::SetStateRanking(bool tutorial) {
    SetState(State::Ranking);
    View::SimpleIndicatorView::Show(1.5f);
    // The panel slides in once the chart is filled. If the helper is already open, the callback
    // runs inside this call, before the bindings below are made.
    RefreshView({this, [this, tutorial] {
                     View::SimpleIndicatorView::Hide();
                     if (!view) return;
                     view->GetRankView()->Show(false, {this, [this, tutorial] {
                                                           if (state == State::Out) return;
                                                           // The message goes out when the panel has been shown
                                                           // or, with a tutorial, is handed on as the callback
                                                           // for the view to run.
                                                           const auto late = [] { Core::Broker::Receive("lateShowObtains"); };
                                                           if (tutorial) SetRankingTutorial(late);
                                                           else late();
                                                       }});
                 }});
    view->BindEvent(Event::onClick_Item, {this, [this](int32_t index) {
                                              BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                              // The chart's rows send -1 for the player's own
                                              // song, which leads on to the briefing. Other
                                              // indices open the popup for that row.
                                              if (index != -1) return ShowMusicRankInfoPop(index);
                                              view->GetRankView()->Hide(true);
                                              ChangeState(RaduvPage::State::Briefing);
                                          }});
    view->BindEvent(Event::onClick_Refresh, {this, [this] {
                                                 BuiltInAudio::Play(BuiltInAudio::NormalButton);
                                                 ShowChangeWarningPop();
                                             }});
    // The pinned copy of the player's row fades out when the row itself appears in the list, and
    // fades back in when it leaves.
    view->BindEvent(Event::appear_MyItem, {this, [this] { view->GetRankView()->PlayFadeTopFixed(false, 0.5f); }});
    view->BindEvent(Event::disappear_MyItem, {this, [this] { view->GetRankView()->PlayFadeTopFixed(true, 0.5f); }});
    const Ref<Model::Service::Content::RaduvMusic> winner = RaduvModel::VictoryMusicAtYesterday();
    const Ref<Model::Service::Content::Music> song = winner ? winner->GetMusic() : nullptr;
    // The info is hidden when yesterday has no winner or when the winner leads to no song.
    view->SetMusicInfoVisible(static_cast<bool>(song));
    if (song) view->SetMusicInfoView(song->ArtistLocale(), song->TitleLocale());
}

void Selecting::RefreshView(Delegate<void()> callback) {
    if (!helper) {
        return Raduv::SystemExcept(AnalystClientErrorCode::Raduv_Ranking_RefreshView_Null_Helper, std::string(),
                                   std::string(), std::string());
    }
    // An open helper is not refreshed again. FunctionPick closes it on a Pick event, and that is
    // what makes the next visit to the chart open it anew.
    if (helper->IsOpend()) return callback.CallIfSet();
    helper->Open(view->GetRankView()->Scroller(), {this, [this, callback] {
                                                       if (!helper) return;
                                                       // The list is filled before the player's row,
                                                       // because SetMyView looks at the list's rows and
                                                       // visible range to decide whether the pinned copy
                                                       // shows.
                                                       helper->RefreshRankView();
                                                       helper->RefreshMyView();
                                                       callback.CallIfSet();
                                                   }});
}

// Points the tutorial at the player's own row if it is on screen; otherwise the view gets a null
// target.
void Selecting::SetRankingTutorial(Delegate<void()> callback) {
    TutorialController::SetCleared(TutorialCode::RADUV_RANKING);
    Handle<Engine::RectTransform> target;
    const Ref<Helper::MusicRankHelper::RowData> mine = helper ? helper->GetMyData() : nullptr;
    const Handle<Engine::RecyclingList> scroller = view->GetRankView()->Scroller();
    if (mine && scroller) {
        // Ranks count from 1 and data indices from 0, and a cell's node is looked up by its index
        // as a name: rank 3 is index 2, so the node "2" is sought if 2 lies in the visible range.
        const int index = static_cast<int>(mine->Rank()) - 1;
        if (index >= scroller->StartDataIndex() && index <= scroller->EndDataIndex()) {
            if (const Handle<Engine::Node> cell = scroller->GetNode()->FindDescendant(std::to_string(index))) {
                target = cell->GetComponent<Engine::RectTransform>();
            }
        }
    }
    view->SetRankingTutorial(target, std::move(callback));
}

void Selecting::ShowMusicRankInfoPop(int index) {
    // A missing helper or row is logged and no popup opens, whereas RefreshView raises a system
    // exception.
    if (!helper) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Raduv_Ranking_ShowMusicRankInfoPop_Null_Helper);
    const Ref<Helper::MusicRankHelper::RowData> row = helper->GetData(index);
    if (!row) return ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Raduv_Ranking_ShowMusicRankInfoPop_Null_MusicItem);
    View::SimpleIndicatorView::Show(1.5f);
    using Fans = Model::Service::Content::RaduvUserRankItem;
    // The callback holds the row itself, so the popup shows the rank and points of the tapped row
    // even if the helper has let go of its data before the answer arrives.
    Fans::HttpGetOtherMusicTop3(row->MusicCode, {this, [this, row](Fans::HttpResult result, Ref<Fans::Items> list) {
                                                     View::SimpleIndicatorView::Hide();
                                                     if (result != Fans::HttpResult::OK) return SystemExcept();
                                                     using Pop = PopupController::RaduvMusicRankInfoPop;
                                                     Pop::Show(row->MusicCode, static_cast<int>(row->Rank()), row->Point, list,
                                                               {this, [this](Pop::Result answer) {
                                                                    Pop::Hide();
                                                                    if (answer == Pop::Result::Change) ShowChangeWarningPop();
                                                                }});
                                                 }});
}

// Both the refresh button and the popup's change answer end here, and the pick is reset on Yes
// alone.
void Selecting::ShowChangeWarningPop() {
    SystemPop::Show(Text(Codes::RADUV_POP_SELECT_RANK_TITLE), Text(Codes::RADUV_POP_SELECT_RANK_TEXT), SystemPopBtnStyle::YesNo, true, {this, [this](SystemPopResult result) {
                        if (result == SystemPopResult::Yes) ResetPick();
                    }});
}

void Selecting::ResetPick() {
    View::SimpleIndicatorView::Show(1.5f);
    // Whatever the answer, the model has dropped the pick, and the artists start again.
    RaduvModel::HttpReset({this, [this](RaduvModel::HttpResult) {
                               View::SimpleIndicatorView::Hide();
                               // The player may have left while the request was out; then no panel
                               // is touched.
                               if (!view || state == State::Out) return;
                               // The flags mirror the way forward: going on pairs Hide(true) with
                               // a Show(false), going back pairs Hide(false) with a Show from the
                               // left.
                               view->GetRankView()->Hide(false);
                               SetStateSelectArtist(true, false);
                           }});
}

void Selecting::FunctionPick(const Core::EventValues&) {
    if (helper) helper->Close();
}

void Selecting::Hide() {
    if (view) {
        view->GetArtistView()->GetNode()->SetActive(false);
        view->GetMusicView()->GetNode()->SetActive(false);
        view->GetRankView()->GetNode()->SetActive(false);
    }
    // The state field is kept. A later Show may enter the same state, where SetState returns
    // early, and can bind again because the old bindings are already gone.
    ReleaseBindings(state);
    Base::Hide();
}

void Selecting::OnBack() {
    if (state == State::Out) return;
    BuiltInAudio::Play(BuiltInAudio::ReturnButton);
    switch (state) {
        case State::SelectArtist:
        case State::Ranking:
            // Out is set before the fade starts: it drops the bindings, makes a second press of
            // back return at the top, and stops the callbacks that test for it.
            SetState(State::Out);
            View::FadeHelper::ShowTipFade(View::Fade::DEFAULT_OUT_TIME, [] {
                Core::Present::OpenNextPresent(Core::PresentType::Of<Lobby>(), Core::Present::LoadRuleData::FlushGarbage,
                                               Lobby::OpenArg{.openState = LobbyPage::State::Nuvo});
            });
            return;
        case State::SelectMusic:
            // From the songs, back goes one step to the artists instead of leaving for the lobby.
            // The tutorial is not repeated.
            view->GetMusicView()->Hide(false);
            SetStateSelectArtist(true, false);
            return;
        default: return;
    }
}

// Also runs from an Init that found no view, before the helper existed, hence the null checks.
void Selecting::Release() {
    GlobalEventManager::Unregist(Category::Raduv, RaduvType::Pick, {this, &Selecting::FunctionPick});
    if (view) {
        ReleaseBindings(state);
        view->RemoveEvent(Event::onClick_Back);
    }
    // ReleaseBindings handles the tasks of the current state and needs a view, so all three are
    // removed here whatever the state.
    CoroutineTaskManager::RemoveTask(searchCoroutine);
    CoroutineTaskManager::RemoveTask(selectArtistCoroutine);
    CoroutineTaskManager::RemoveTask(selectMusicCoroutine);
    searchCoroutine = selectArtistCoroutine = selectMusicCoroutine = nullptr;
    view = nullptr;
    if (artistViewDatas) artistViewDatas->Close();
    if (musicViewDatas) musicViewDatas->Clear();
    artistViewDatas = nullptr;
    musicViewDatas = nullptr;
    artistCodes.Clear();
    musicCodes.Clear();
    if (helper) helper->Close();
    helper = nullptr;
    state = State::None;
    Base::Release();
}

}
