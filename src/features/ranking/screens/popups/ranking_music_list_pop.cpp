/*
 * Lists the songs of the ongoing ranking season in a popup with a confirm button. CreatePop builds
 * the rows once from the season's balance data and stores them in the view data; when the popup
 * shows, the view passes them to the list, whose controllers fill one ItemView per row. Problems
 * with the source data are logged and give an empty list or a row of dashes, so the popup still
 * opens.
 */
#include "features/ranking/screens/popups/ranking_music_list_pop.h"

#include "audio/builtin/built_in_audio.h"
#include "content/domain/type/analyst_client_error_code.h"
#include "core/analytics/client_error_log_handler.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "features/ranking/model/rank.h"
#include "features/stage/model/music.h"
#include "runtime/format.h"

namespace Program::View::Pop::Content::Ranking {

namespace MusicList {

REGISTER_COMPONENT(ItemView, numberText, titleText, artistText, stitchLine);
REGISTER_COMPONENT(ListView);

namespace {

using Rows = ItemView::ViewDatas;

// Joins the generic list to this cell type: the controller receives a row and passes it to
// ItemView::SetView. The indices are not needed, since a row carries its own number.
class ItemFill : public Common::GenericCellController<Rows, Ref<ItemView::ViewData>> {
public:
    using GenericCellController::GenericCellController;

protected:
    void UpdateView(int, const Ref<ItemView::ViewData>& row, int, int) override { ToCellView<ItemView>()->SetView(row); }
};

}

void ItemView::SetView(const Ref<ViewData>& data) {
    // CreateViewDatas adds a null row for a song it could not find. Every field is written here
    // too, so a cell that showed another song before keeps nothing of it.
    if (!data) {
        numberText->SetText("-");
        titleText->SetDatas(UILocale::Data(std::string("-")));
        artistText->SetDatas(UILocale::Data(std::string("-")));
        stitchLine->SetActive(true);
        return;
    }
    numberText->SetText(Format("{0}", data->Number));
    titleText->SetDatas(data->Title);
    artistText->SetDatas(data->Artist);
    stitchLine->SetActive(data->UseStitch);
}

Ref<Common::CellController> ItemView::OnCreateController() { return MakeRef<ItemFill>(Handle<BaseCellView>(this)); }

Ref<Common::ListController> ListView::OnCreateController() {
    // ListView::SetView casts the controller back to exactly this type, so the two template
    // argument lists have to change together.
    return MakeRef<Common::GenericListController<Rows, Ref<ItemView::ViewData>>>(Handle<BaseListView>(this));
}

void ListView::SetView(const Ref<ItemView::ViewDatas>& viewDatas) {
    ToController<Common::GenericListController<Rows, Ref<ItemView::ViewData>>>()->ResetByViewDataReference(viewDatas);
}

}

REGISTER_COMPONENT(RankingMusicListPopView, listView, confirmButton);

void RankingMusicListPopView::OnCreate() {
    Base::OnCreate();
    RaiseOnClick(confirmButton, Event::Touch_Confirm);
}

void RankingMusicListPopView::SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) {
    Base::SetOnShowTask(std::move(data));
    // The rows are already in the view data by now, as CreatePop puts them there.
    if (const Ref<RankingMusicListPopViewData>& shown = ViewData()) listView->SetView(shown->ItemViewDatas);
}

}

namespace Program::Presents::PopupController {

using namespace Model::Service::Content;
using Model::Domain::Type::AnalystClientErrorCode;
using Model::Service::Implement::ClientErrorLogHandler;
using View::UILocale;
using View::Pop::Content::Ranking::MusicList::ItemView;

// Builds one row per song, in the order of the balance's list. The result is never null: a missing
// season, missing balance or empty song list is logged under its own code and returns an empty
// list.
Ref<ItemView::ViewDatas> RankingMusicListPopInstance::CreateViewDatas() {
    auto rows = MakeRef<ItemView::ViewDatas>();
    // The ongoing season is asked for only once Rank is open; a closed Rank ends in the same error
    // as a missing season.
    const Ref<Rank> rank = Rank::IsOpened() ? Rank::OnGoingData() : nullptr;
    if (!rank) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RankingMusicListPop_CreateViewDatas_Null_Rank);
        return rows;
    }
    const Ref<RankModeBalance> balance = rank->GetBalance();
    if (!balance) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RankingMusicListPop_CreateViewDatas_Null_Balance);
        return rows;
    }
    const List<Ref<Music>>& songs = balance->MusicList();
    if (songs.IsEmpty()) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RankingMusicListPop_CreateViewDatas_Invalid_MusicList);
        return rows;
    }
    for (int i = 0; i < songs.Count(); ++i) {
        if (!songs[i]) {
            ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RankingMusicListPop_CreateViewDatas_Null_Music, i);
            // The null row keeps the song's place, so rows still match the list's positions. Songs
            // A, null, C show as 1, dashes, 3.
            rows->Add(nullptr);
            continue;
        }
        auto row = MakeRef<ItemView::ViewData>();
        row->Number = i + 1;
        row->Title = UILocale::Data(songs[i]->TitleLocale());
        row->Artist = UILocale::Data(songs[i]->ArtistLocale());
        // The stitch line separates a row from the next one, so the last song goes without: of
        // three songs, the first two have it.
        row->UseStitch = i + 1 < songs.Count();
        rows->Add(row);
    }
    return rows;
}

bool RankingMusicListPopInstance::CreatePop() {
    if (!GenericBasePop::CreatePop()) return false;
    // Needs the view data, so it comes after the base has created the popup. The rows are built
    // here only, and a later show of the same instance uses them again.
    CastedData()->ItemViewDatas = CreateViewDatas();
    BindEvent(View::Pop::Content::Ranking::RankingMusicListPopView::Event::Touch_Confirm, {this, [this] {
                  BuiltInAudio::Play(BuiltInAudio::NormalButton);
                  Hide();
              }});
    return true;
}

}
