/*
 * A popup with a numbered list of songs, split into a row, a list, the popup's view and the
 * instance that opens it. The rows travel as one shared ViewDatas list: CreateViewDatas builds it,
 * the popup's view data holds it, and ListView::SetView takes it. The view reports a tap on its
 * button as an event, and the instance decides what the tap does.
 */
#pragma once

#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/lists/base_list_view.h"
#include "view/lists/view_datas.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class Text;
}

namespace Program::View::Pop::Content::Ranking {

namespace MusicList {

/// One song of the list: its number, title and artist, and the line under it.
class ItemView : public Common::BaseCellView {
    COMPONENT(ItemView, Common::BaseCellView);

public:
    struct ViewData : Common::BaseCellViewData {
        int32_t Number = 0;
        UILocale::Data Title = UILocale::Data(std::string());
        UILocale::Data Artist = UILocale::Data(std::string());
        // On by default, so a row that should have no line under it has to switch this off itself.
        bool UseStitch = true;
    };
    using ViewDatas = Common::ViewDatas<Ref<ViewData>>;

    /// None shows dashes.
    void SetView(const Ref<ViewData>& data);

protected:
    Ref<Common::CellController> OnCreateController() override;

private:
    Handle<Engine::Text> numberText;
    Handle<UILocale> titleText;
    Handle<UILocale> artistText;
    Handle<Engine::Node> stitchLine;
};

class ListView : public Common::BaseListView {
    COMPONENT(ListView, Common::BaseListView);

public:
    void SetView(const Ref<ItemView::ViewDatas>& viewDatas);

protected:
    Ref<Common::ListController> OnCreateController() override;
};

}

struct RankingMusicListPopViewData : Presents::PopupController::BasePopViewData {
    // Made together with the view data, so a popup that gets no songs holds an empty list and not
    // a null one.
    Ref<MusicList::ItemView::ViewDatas> ItemViewDatas = MakeRef<MusicList::ItemView::ViewDatas>();
};

/// The songs that a ranked match can draw this period, numbered.
class RankingMusicListPopView : public Presents::PopupController::GenericBasePopView<RankingMusicListPopViewData> {
    COMPONENT(RankingMusicListPopView, Presents::PopupController::GenericBasePopView<RankingMusicListPopViewData>);

public:
    // Raised for whoever binds it; the view itself attaches no action to the tap.
    enum class Event { Touch_Confirm };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<MusicList::ListView> listView;
    Handle<Engine::Button> confirmButton;
};

}

namespace Program::Presents::PopupController {

class RankingMusicListPopInstance
    : public GenericBasePop<View::Pop::Content::Ranking::RankingMusicListPopView,
                            View::Pop::Content::Ranking::RankingMusicListPopViewData> {
public:
    /// The rows of the running season's songs for the player's grade; empty, with the fault logged, without them.
    static Ref<View::Pop::Content::Ranking::MusicList::ItemView::ViewDatas> CreateViewDatas();

protected:
    std::string TemplatePath() const override { return "ranking/popup/ranking_music_list_pop_view"; }
    bool CreatePop() override;
};

class RankingMusicListPop : public DynamicPop<RankingMusicListPopInstance> {
public:
    // Returns nothing, so a caller cannot tell from this call whether the popup came up.
    static void Show() { DynamicPop::Show(); }
};

}
