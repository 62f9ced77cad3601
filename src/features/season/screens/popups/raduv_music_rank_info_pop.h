/*
 * Declares a popup about one song of the chart: a view with its data, an instance that fills the
 * data and answers touches, and a static entry for callers. Show hands the song code, place,
 * points and fans to the instance's Fill, and the view reads the result when it is shown. Touches
 * travel back as events and end in a fan's profile or in the caller's callback.
 */
#pragma once

#include "features/season/screens/user_rank/user_rank_views.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Program::Model::Service::Content {
class RaduvUserRankItem;
}

namespace Extension::Lumo3D::UI {
class NumberBox_NUVO;
}

namespace Program::View::Pop::Content::Raduv {

// Written by the instance's Fill before a show and read by the view in SetOnShowTask.
struct RaduvMusicRankInfoPopViewData : Presents::PopupController::BasePopViewData {
    UILocale::Data musicName = UILocale::Data(std::string());
    UILocale::Data artistName = UILocale::Data(std::string());
    int32_t rank = 0;
    uint32_t point = 0;
    /// One entry a fan row; an empty row keeps its place, empty.
    List<Ref<View::Content::Raduv::UserRank::ViewData>> rankDatas;

    // Drops only the rows; the names and numbers stay until the next Fill overwrites them.
    void Close() override { rankDatas.Clear(); }
};

/// Another song of the chart: its place and points, its top fans, and the way to pick songs again.
class RaduvMusicRankInfoPopView : public Presents::PopupController::GenericBasePopView<RaduvMusicRankInfoPopViewData> {
    COMPONENT(RaduvMusicRankInfoPopView, Presents::PopupController::GenericBasePopView<RaduvMusicRankInfoPopViewData>);

public:
    // onClick_Rank carries the index of the touched row; the other two carry no value.
    enum class Event { onClick_Rank, onClick_Ok, onClick_Change };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<UILocale> musicText;
    Handle<UILocale> artistText;
    Handle<Engine::Text> rankText;
    Handle<Extension::Lumo3D::UI::NumberBox_NUVO> pointBox;
    // Entry i shows rankDatas entry i, so the length of this list limits how many fans can be
    // seen.
    List<Handle<View::Content::Raduv::UserRank::ItemView>> topRanks;
    Handle<Engine::Button> okButton;
    Handle<Engine::Button> changeButton;
};

}

namespace Program::Presents::PopupController {

class RaduvMusicRankInfoPopInstance
    : public GenericBasePop<View::Pop::Content::Raduv::RaduvMusicRankInfoPopView,
                            View::Pop::Content::Raduv::RaduvMusicRankInfoPopViewData> {
public:
    enum class Result { Ok, Change };
    /// How the song's popup was left: kept, or the pick to be changed.
    using RaduvMusicRankInfoPopResult = Delegate<void(Result)>;
    using Items = List<Ref<Model::Service::Content::RaduvUserRankItem>>;

    /// False, showing nothing, for a code without a song.
    bool Fill(int64_t musicCode, int32_t rank, uint32_t point, const Ref<Items>& userRanks, RaduvMusicRankInfoPopResult callback);

protected:
    std::string TemplatePath() const override { return "season/popup/raduv_music_rank_info_pop_view"; }
    bool CreatePop() override;
    void DestroyPop() override;

private:
    // The list given to Fill, kept to turn a touched row's index into the fan's code; null when
    // none was given.
    Ref<Items> rows;
    RaduvMusicRankInfoPopResult resultCallback;
};

class RaduvMusicRankInfoPop : public DynamicPop<RaduvMusicRankInfoPopInstance> {
public:
    using Result = RaduvMusicRankInfoPopInstance::Result;
    using RaduvMusicRankInfoPopResult = RaduvMusicRankInfoPopInstance::RaduvMusicRankInfoPopResult;

    // False when the popup cannot be opened or Fill refuses the song or finds no view data.
    static bool Show(int64_t musicCode, int32_t rank, uint32_t point, const Ref<RaduvMusicRankInfoPopInstance::Items>& userRanks,
                     RaduvMusicRankInfoPopResult resultCallback);
};

}
