/*
 * Holds the row data of both leaderboards, the pages and lists they are kept in, and the row views
 * that show them. Rows sit in a RankPageData and pages in a RankListData, whose lookup turns an
 * index running over all the pages into a row. The page and row types also implement the small
 * interfaces of Core::Rank, so that RankHelper can work with page numbers, ranks and the own flag
 * of either leaderboard.
 */
#pragma once

#include "features/ranking/screens/list/rank_helper.h"
#include "features/ranking/screens/list/profile_info_view.h"
#include "widgets/common/character/character_nuvo_view.h"
#include "view/lists/base_list_view.h"

namespace Engine {
class Button;
class Image;
}

namespace Program::View::Content::Ranking {
class GradePointView;
class CommunityGradePointView;
}

namespace Program::View::Content::Ranking::Board {

class InfoView;

/// A page of rows of a leaderboard, numbered by the page it came from (-1 for none).
template <class Row>
class RankPageData : public View::Common::ViewDatas<Ref<Row>>, public Core::Rank::PageDataBase {
public:
    RankPageData() = default;
    explicit RankPageData(int page) : page(page) {}
    // A page made from rows alone keeps the number -1 until SetPage gives it one.
    explicit RankPageData(const ::List<Ref<Row>>& rows) : View::Common::ViewDatas<Ref<Row>>(rows) {}

    int Page() const override { return page; }
    void SetPage(int value) override { page = value; }

private:
    int page = -1;
};

/// Every loaded page of a leaderboard, in page order.
template <class Page>
class RankListData : public View::Common::ViewDatas<Ref<Page>> {
public:
    /// The rows of the pages that are there.
    int TotalCount() const {
        int count = 0;
        for (const Ref<Page>& page : this->AsReadOnlyList()) {
            // A missing page adds nothing here and is skipped by the lookup below, so the total
            // and the indices stay in step.
            if (page) count += page->Count();
        }
        return count;
    }

    /// The row at a place of the whole list, skipping missing pages; none past the end.
    auto GetItemViewDataByDataIndex(int dataIndex) const -> decltype((*this)[0]->operator[](0)) {
        for (const Ref<Page>& page : this->AsReadOnlyList()) {
            if (!page) continue;
            // With pages of 47 and 50 rows, index 60 is past the first page, becomes 60 - 47 = 13
            // and picks row 13 of the second. The index must not be negative, since the first page
            // present would be asked for it.
            if (dataIndex < page->Count()) return (*page)[dataIndex];
            dataIndex -= page->Count();
        }
        return {};
    }
};

/// What a leaderboard row of either kind knows of its place.
class RankRowData : public View::Common::BaseCellViewData, public Core::Rank::ViewDataBase {
public:
    double Rank() const override { return rank; }
    void SetRank(double value) { rank = value; }
    bool IsMine() const override { return isMine; }
    void SetIsMine(bool value) { isMine = value; }

private:
    // A place is 1 or more and a share lies below 1, hence the double; -1 stands until a rank is
    // set.
    double rank = -1;
    bool isMine = false;
};

/// A row of the players' leaderboard.
class ItemView : public View::Common::BaseCellView {
    COMPONENT(ItemView, View::Common::BaseCellView);

public:
    enum class Event { Touch_PlayerInfo, Appear_MyItem, Disappear_MyItem };

    class ViewData : public RankRowData {
    public:
        int64_t Code = -1;
        /// The place shows as a number; otherwise LocaleText says the share.
        bool IsTopRank = false;
        /// The player's outfit, for the podium.
        std::optional<Character::CharacterNuvoView::LookData> LookData;
        // Without a picture the profile view hides the thumbnail and shows its empty one, if it
        // has one.
        Ref<ProfileInfoView::CdnSprite> CdnSprite;
        std::string NickName;
        UILocale::Data CommunityName{std::string()};
        int32_t Grade = -1;
        int32_t Point = -1;
        int32_t State = -1;
        UILocale::Data LocaleText = UILocale::Data::Formatted(std::string("{0}"), 0);
    };
    using PageData = RankPageData<ViewData>;
    using RankData = RankListData<PageData>;

    /// None changes nothing.
    void SetView(const Ref<ViewData>& data);
    int64_t Code() const { return code; }

    // Reports the own row as gone when the cell is hidden without being refilled, a case SetView
    // does not meet.
    void OnDisable() override;

protected:
    void OnAwake() override;
    Ref<View::Common::CellController> OnCreateController() override;

private:
    Handle<Engine::Image> background;
    Handle<Engine::Button> playerInfoButton;
    Engine::Color color_BG_Odd = Engine::Color::White();
    Engine::Color color_BG_Even = Engine::Color::White();
    Engine::Color color_BG_isMine = Engine::Color::White();
    Handle<InfoView> rankingInfoView;
    Handle<ProfileInfoView> profileInfoView;
    Handle<GradePointView> gradePointView;
    // The code of the last fill; while it is negative the button stays silent.
    int64_t code = -1;
    // Whether the row now shows the own player, and so whether a Disappear_MyItem is still owed.
    bool isMine = false;
};

/// A row of the clubs' leaderboard.
class CommunityItemView : public View::Common::BaseCellView {
    COMPONENT(CommunityItemView, View::Common::BaseCellView);

public:
    enum class Event { Touch_CommunityInfo, Appear_MyItem, Disappear_MyItem };

    class ViewData : public RankRowData {
    public:
        int64_t Code = -1;
        // Chooses between the numbered place and TextData, as in ItemView.
        bool IsTopRank = false;
        Ref<ProfileInfoView::CdnSprite> CdnSprite;
        std::string Name;
        double Point = -1;
        int32_t State = -1;
        UILocale::Data TextData = UILocale::Data::Formatted(std::string("{0}"), 0);
    };
    using PageData = RankPageData<ViewData>;
    using RankData = RankListData<PageData>;

    void SetView(const Ref<ViewData>& data);
    int64_t Code() const { return code; }

    void OnDisable() override;

protected:
    void OnAwake() override;
    Ref<View::Common::CellController> OnCreateController() override;

private:
    Handle<Engine::Image> background;
    Handle<Engine::Button> playerInfoButton;
    Engine::Color color_BG_Odd = Engine::Color::White();
    Engine::Color color_BG_Even = Engine::Color::White();
    Engine::Color color_BG_isMine = Engine::Color::White();
    Handle<InfoView> rankingInfoView;
    Handle<ProfileCommunityInfoView> profileInfoView;
    Handle<CommunityGradePointView> gradePointView;
    int64_t code = -1;
    // Plays the part of isMine in ItemView: set by each fill, cleared by OnDisable.
    bool isOur = false;
};

}
