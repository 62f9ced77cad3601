#pragma once

#include "content/cdn/cdn_object.h"
#include "content/domain/type/cell_types.h"
#include "content/domain/type/family_type.h"
#include "features/ranking/screens/views/grade_view.h"
#include "features/ranking/screens/widgets/rank_view.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class Image;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Common {
class CellFrameButtonView;
}

namespace Program::View::Content::Character {
class CharacterNuvoView;
}

namespace Program::View::Pop::Content::PlayerProfile {

using CdnSprite = Model::Service::Content::CdnHelper::CdnSprite;

/// The top of a profile card: the heroine, the nickname, the club's mark, name and position, the message and the
/// current grade. Only the own card lets the message be touched.
class CurrentInfoView : public BaseView {
    COMPONENT(CurrentInfoView, BaseView);

public:
    enum class Event { Touch_Remessage };
    struct ViewData {
        std::string Nickname;
        Ref<CdnSprite> FamilyMark;
        UILocale::Data FamilyData = UILocale::Data(std::string());
        UILocale::Data FamilyPositionData = UILocale::Data(std::string());
        int32_t FamilyFrameIndex = 7;
        bool IsMine = false;
        UILocale::Data MessageText = UILocale::Data(std::string());
        View::Content::Ranking::GradeInfoView::ViewData GradeViewData;
    };

    void OnCreate() override;
    void SetView(const ViewData& data);
    void SetMessage(const std::string& message);
    const Handle<View::Content::Character::CharacterNuvoView>& NuvoView() const { return nuvoView; }

private:
    Handle<Engine::Text> nicknameText;
    Handle<Engine::Image> communityMask;
    Engine::Color maskColor_Has = Engine::Color::White();
    Engine::Color maskColor_Empty = Engine::Color::White();
    Handle<Extensions::CdnSpriteComponent> communityMark_Has;
    Handle<Engine::Node> communityMark_Empty;
    Handle<Extension::Lumo3D::UI::IndexedImage> communityFrame;
    Handle<UILocale> communityNameText;
    Handle<UILocale> communityPositionText;
    Handle<Engine::Button> messageButton;
    Handle<UILocale> messageText;
    Handle<Engine::Node> remessageIcon;
    Handle<View::Content::Ranking::GradeInfoView> gradeInfoView;
    Handle<View::Content::Character::CharacterNuvoView> nuvoView;
};

/// The best ranked record: the best grade with its points, the best place and the longest run of wins.
class BestInfoView : public BaseView {
    COMPONENT(BestInfoView, BaseView);

public:
    using RankData = View::Content::Ranking::RankNumberView::ViewData;

    void SetView(int32_t bestGrade, int32_t bestPoint, const RankData& rankViewData, int32_t streakWin);

private:
    Handle<View::Content::Ranking::GradePointView> gradeInfoView;
    Handle<View::Content::Ranking::RankNumberView> rankNumberView;
    Handle<Engine::Text> streakWinText;
};

/// One of another player's cells: its frame, which can be touched, and its name.
class SimpleCellInfoView : public BaseView {
    COMPONENT(SimpleCellInfoView, BaseView);

public:
    enum class Event { Touch_Cell };
    struct ViewData {
        Ref<CdnSprite> Icon;
        Model::Domain::Type::CellGradeType GradeType = Model::Domain::Type::CellGradeType::Lv00;
        Model::Domain::Type::FamilyType FamilyType = Model::Domain::Type::FamilyType::Normal;
        UILocale::Data NameData = UILocale::Data(std::string());
        int32_t Level = -1;
    };

    void OnCreate() override;
    void SetView(const ViewData& data);

private:
    Handle<View::Content::Common::CellFrameButtonView> cellFrameView;
    Handle<UILocale> nameText;
};

/// The caption over another player's cells and the cells; a touch names the cell's place.
class CellInfoView : public BaseView {
    COMPONENT(CellInfoView, BaseView);

public:
    enum class Event { Touch_Cell };

    void OnCreate() override;
    /// The cells are filled only when there are exactly as many as the card has places for.
    void SetView(const UILocale::Data& cellFormatData, const List<SimpleCellInfoView::ViewData>& viewDataList);

private:
    Handle<UILocale> textLocale;
    List<Handle<SimpleCellInfoView>> cellInfos;
};

/// The player's club activity: times as activity king, likes, and this week's points of the three kinds.
class CommunityInfoView : public BaseView {
    COMPONENT(CommunityInfoView, BaseView);

public:
    void SetView(int32_t activityKingCount, int32_t likeCount, const UILocale::Data& gamePlay,
                 const UILocale::Data& share, const UILocale::Data& social);
    void SetLikeText(int32_t like);
    /// "0", the count, or thousands and millions with at most one decimal.
    static std::string LikeText(int32_t like);

private:
    Handle<Engine::Text> activityKingCountText;
    Handle<Engine::Text> totalLikeText;
    Handle<UILocale> thisWeekActivityText_GamePlay;
    Handle<UILocale> thisWeekActivityText_Share;
    Handle<UILocale> thisWeekActivityText_Social;
};

}
