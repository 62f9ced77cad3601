/*
 * Declares the profile popup in three layers: the view data, the view that draws it, and the
 * instance that fills the data from a user and answers touches. PlayerProfilePop is the entry
 * point and needs just a user id. The data is plain state shared between the other two: the
 * instance writes it in RefreshData, and the view reads it in SetOnShowTask.
 */
#pragma once

#include "features/lobby/screens/popups/profile/player_profile_views.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"

namespace Program::Model::Service::Content {
class CellItem;
class ClothesSlot;
class CommunityItem;
class UserItem;
}

namespace Program::View::Pop::Content::PlayerProfile {

struct PlayerProfilePopViewData : Presents::PopupController::BasePopViewData {
    bool isMine = false;
    std::string nickname;
    std::string comment;
    View::Content::Ranking::GradeInfoView::ViewData gradeViewData;
    Ref<Model::Service::Content::ClothesSlot> clothesSlot;
    // The best values start at -1 until RefreshData copies the player's ranking.
    int32_t bestGrade = -1;
    int32_t bestPoint = -1;
    int32_t bestStreakWin = -1;
    // A double because values between 0 and 1 stand for a share of the ranking; RefreshData turns
    // those into a percentage text.
    double bestRank = -1.0;
    /// Other players only.
    std::optional<List<SimpleCellInfoView::ViewData>> cells;
    int32_t activityKingCount = 0;
    int32_t likeCount = 0;
    // The three activity counts are the raw numbers; the view receives the formatted
    // gamePlayTextData, shareTextData and socialTextData made from them.
    int32_t gamePlayCount = 0;
    int32_t shareCount = 0;
    int32_t socialCount = 0;
    int32_t communityFrameIndex = 7;
    Ref<CdnSprite> badge;
    UILocale::Data communityData = UILocale::Data(std::string());
    UILocale::Data communityPositionData = UILocale::Data(std::string());
    UILocale::Data commentData = UILocale::Data(std::string());
    UILocale::Data cellFormatData = UILocale::Data(std::string());
    UILocale::Data gamePlayTextData = UILocale::Data(std::string());
    UILocale::Data shareTextData = UILocale::Data(std::string());
    UILocale::Data socialTextData = UILocale::Data(std::string());
    // Derived from bestRank, so the two have to be changed together.
    BestInfoView::RankData rankViewData;

    void Close() override;
};

/// A player's card: the heroine in the player's outfit, club, message, current and best ranked standing, the deck's
/// four cells of another player, and the club activity counts.
class PlayerProfilePopView : public Presents::PopupController::GenericBasePopView<PlayerProfilePopViewData> {
    COMPONENT(PlayerProfilePopView, Presents::PopupController::GenericBasePopView<PlayerProfilePopViewData>);

public:
    // Touch_CellInfo is raised with the place of the touched cell as an int; Touch_Remessage has
    // no argument.
    enum class Event { Touch_Remessage, Touch_CellInfo };
    /// The frame's and the contents' heights with the cells and without.
    static constexpr float FrameHeightCells = 1787, FrameHeightPlain = 1600;
    static constexpr float ContentsHeightCells = 1948, ContentsHeightPlain = 1530;

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;
    // Replaces just the drawn message, for use after an edit while the card is open.
    void SetMessage(const std::string& message) { currentInfoView->SetMessage(message); }
    const Handle<View::Content::Character::CharacterNuvoView>& NuvoView() const { return currentInfoView->NuvoView(); }

private:
    Handle<Engine::RectTransform> frame;
    Handle<Engine::RectTransform> contents;
    Handle<CurrentInfoView> currentInfoView;
    Handle<BestInfoView> bestInfoView;
    Handle<CellInfoView> cellInfoView;
    Handle<CommunityInfoView> communityInfoView;
};

}

namespace Program::Presents::PopupController {

// Keeps the shown user beyond the first fill, because a cell touch is resolved against that user
// later.
class PlayerProfilePopInstance
    : public GenericBasePop<View::Pop::Content::PlayerProfile::PlayerProfilePopView,
                            View::Pop::Content::PlayerProfile::PlayerProfilePopViewData> {
public:
    using SimpleCellInfoView = View::Pop::Content::PlayerProfile::SimpleCellInfoView;

    using GenericBasePop::Show;
    // This overload would hide the base Show without the using declaration above it. It may show
    // the card later, after the club update has answered.
    void Show(const Ref<Model::Service::Content::UserItem>& user);
    void RefreshData();
    const Ref<Model::Service::Content::UserItem>& UserItem() const { return userItem; }
    static List<SimpleCellInfoView::ViewData> CreateCellViewData(
        const List<Ref<Model::Service::Content::CellItem>>& cells);

protected:
    std::string TemplatePath() const override { return "lobby/popup/player_profile_pop_view"; }
    std::string ExtraCloseKey() const override { return "playerprofile.close"; }
    bool CreatePop() override;

private:
    void OnRemessage();
    void OnCellInfo(int index);

    // Null until the first Show with a user; RefreshData and OnCellInfo both check for that.
    Ref<Model::Service::Content::UserItem> userItem;
    // Null when the user is in no club or CommunityItem is not open. RefreshData then falls back
    // to the default frame index.
    Ref<Model::Service::Content::CommunityItem> communityItem;
};

/// Opens a player's card from any list of players.
class PlayerProfilePop : public DynamicPop<PlayerProfilePopInstance> {
public:
    static void Show(int64_t userId);
};

}
