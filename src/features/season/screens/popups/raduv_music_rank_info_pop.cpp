/*
 * Turns a song code and its fan list into view data, shows it, and reports through a callback
 * which button was pressed. Show opens the instance, Fill writes the data, and the view's
 * SetOnShowTask copies it to the widgets. The instance also keeps the fan list, because a touched
 * row comes back as an index that has to be mapped to a fan.
 */
#include "features/season/screens/popups/raduv_music_rank_info_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/lobby/screens/popups/profile/player_profile_pop.h"
#include "features/season/model/raduv_user_rank_item.h"
#include "features/stage/model/music.h"
#include "runtime/format.h"
#include "view/numbers/number_box_nuvo.h"

namespace Program::View::Pop::Content::Raduv {

REGISTER_COMPONENT(RaduvMusicRankInfoPopView, musicText, artistText, rankText, pointBox, topRanks, okButton, changeButton);

void RaduvMusicRankInfoPopView::OnCreate() {
    GenericBasePopView::OnCreate();
    RaiseOnClick(okButton, Event::onClick_Ok);
    RaiseOnClick(changeButton, Event::onClick_Change);
    for (int i = 0; i < topRanks.Count(); ++i) {
        // Each row captures its own index by value and ignores the touch's argument, so the event
        // tells the place in the list, not the user.
        topRanks[i]->BindEvent(View::Content::Raduv::UserRank::ItemView::Event::Touch,
                               {this, [this, i](int64_t) { DoEvent(Event::onClick_Rank, i); }});
    }
}

void RaduvMusicRankInfoPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    GenericBasePopView::SetOnShowTask(std::move(data));
    const Ref<RaduvMusicRankInfoPopViewData>& shown = ViewData();
    if (!shown) return;
    musicText->SetDatas(shown->musicName);
    artistText->SetDatas(shown->artistName);
    rankText->SetText(Format("{0}", shown->rank));
    pointBox->SetValue(shown->point);
    // All row widgets are updated, also those without a fan: with three widgets and two fans, the
    // third gets the default, empty entry instead of keeping an old one. Fans beyond the last
    // widget are not shown.
    for (int i = 0; i < topRanks.Count(); ++i) topRanks[i]->UpdateView(shown->rankDatas.GetOrDefault(i));
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using View::UILocale;
using View::Content::Raduv::UserRank::RankValueStyle;
using View::Pop::Content::Raduv::RaduvMusicRankInfoPopView;
using Row = View::Content::Raduv::UserRank::ViewData;

bool RaduvMusicRankInfoPop::Show(int64_t musicCode, int32_t rank, uint32_t point, const Ref<RaduvMusicRankInfoPopInstance::Items>& userRanks,
                                 RaduvMusicRankInfoPopResult resultCallback) {
    if (!IsOpened() && !Open(true, false, false)) return false;
    // Fill needs the instance that Open made and has to finish before the popup shows. If it
    // refuses, the popup is closed again so that no unfilled one stays open.
    if (!Current() || !Current()->Fill(musicCode, rank, point, userRanks, std::move(resultCallback))) {
        Close();
        return false;
    }
    return DynamicPop::Show(true);
}

bool RaduvMusicRankInfoPopInstance::Fill(int64_t musicCode, int32_t rank, uint32_t point, const Ref<Items>& userRanks,
                                         RaduvMusicRankInfoPopResult callback) {
    resultCallback = std::move(callback);
    const Ref<Music> song = Music::IsOpened() ? Music::GetData(musicCode) : nullptr;
    if (!song) return false;
    rows = userRanks;
    const Ref<View::Pop::Content::Raduv::RaduvMusicRankInfoPopViewData>& data = CastedData();
    if (!data) return false;
    data->musicName = UILocale::Data(song->TitleLocale());
    data->artistName = UILocale::Data(song->ArtistLocale());
    data->rank = rank;
    data->point = point;
    data->rankDatas.Clear();
    if (rows) {
        for (const Ref<RaduvUserRankItem>& fan : *rows) {
            if (!fan) {
                // The empty entry keeps the indices aligned: fans A, null, C give rows A, empty,
                // C, so a touch on index 2 still finds C in the fan list.
                data->rankDatas.Add(nullptr);
                continue;
            }
            const auto row = MakeRef<Row>();
            row->SetIsMine(fan->IsMine());
            row->UserId = fan->Code();
            row->UserName = fan->NickName();
            row->CommunityName = fan->CommunityName();
            row->Point = fan->Point();
            row->State = fan->State();
            // A fan with 0 points gets the style without a number, one with 1 point or more gets
            // the number; the rank itself is set either way.
            row->RankStyle = fan->Point() >= 1 ? RankValueStyle::Number : RankValueStyle::None;
            row->SetRank(static_cast<int32_t>(fan->Rank()));
            data->rankDatas.Add(row);
        }
    }
    return true;
}

bool RaduvMusicRankInfoPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    using Event = RaduvMusicRankInfoPopView::Event;
    BindEvent(Event::onClick_Rank, {this, [this](int32_t index) {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  // The list may be null, shorter than the row widgets, or hold an empty entry at
                  // this index; such a touch plays the sound and opens nothing.
                  if (rows && rows->HasIndex(index) && (*rows)[index]) PlayerProfilePop::Show((*rows)[index]->Code());
              }});
    // The two button handlers only play a sound and run the callback; they do not close the popup
    // themselves.
    BindEvent(Event::onClick_Ok, {this, [this] {
                  BuiltInAudio::Play(BuiltInAudio::ReturnButton);
                  resultCallback.CallIfSet(Result::Ok);
              }});
    BindEvent(Event::onClick_Change, {this, [this] {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  resultCallback.CallIfSet(Result::Change);
              }});
    return true;
}

void RaduvMusicRankInfoPopInstance::DestroyPop() {
    // Lets go of the fan list and of whatever the callback captured.
    rows = nullptr;
    resultCallback = nullptr;
    GenericBasePop::DestroyPop();
}

}
