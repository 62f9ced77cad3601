#pragma once

#include "content/cdn/cdn_object.h"
#include "content/domain/type/cell_types.h"
#include "content/domain/type/family_type.h"
#include "content/domain/type/rank_types.h"
#include "popup/base/base_pop_view.h"
#include "popup/base/pop_holders.h"
#include "view/text/ui_locale.h"

namespace Engine {
class Button;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Content::Common {
class CellFrameView;
}

namespace Program::View::Content::CellInventory {
class SimpleLevelView;
}

namespace Program::View::Extensions {
class NumberBoxExt_NUVO;
}

namespace Program::Model::Service::Content {
class CellItem;
}

namespace Program::View::Pop::Content::Ranking {

using MatchResultType = Model::Domain::Type::MatchResultType;

struct ResultCellRecounterPopViewData : Presents::PopupController::BasePopViewData {
    struct CellData {
        Ref<Model::Service::Content::CdnHelper::CdnSprite> Icon;
        Model::Domain::Type::CellGradeType GradeType = Model::Domain::Type::CellGradeType::Lv00;
        Model::Domain::Type::FamilyType FamilyType = Model::Domain::Type::FamilyType::Normal;
        UILocale::Data NameData = UILocale::Data(std::string());
        int32_t Level = -1;
        int32_t Score = -1;
    };

    std::string NickSelf;
    std::string NickOpponent;
    int32_t ScoreSelf = 0;
    int32_t ScoreOpponent = 0;
    MatchResultType ResultSelf = MatchResultType::None;
    MatchResultType ResultOpponent = MatchResultType::None;
    std::optional<List<CellData>> CellsSelf;
    std::optional<List<CellData>> CellsOpponent;

    void Close() override {
        CellsSelf.reset();
        CellsOpponent.reset();
    }
};

namespace ResultCellRecounter {

/// A side's nickname, its outcome's mark and its score in digit pictures, which a loss draws in its second material.
class ScoreView : public BaseView {
    COMPONENT(ScoreView, BaseView);

public:
    /// The score box's materials: its own, and the one of a loss.
    static constexpr int32_t NormalMaterial = 0, LoseMaterial = 1;

    void SetView(MatchResultType resultType, const std::string& nick, int32_t score);

private:
    Handle<Engine::Text> nickname;
    Handle<Extension::Lumo3D::UI::IndexedImage> result;
    Handle<Extensions::NumberBoxExt_NUVO> boxScore;
};

/// A cell's name, its level and the part of the score that it earned.
class ContributivenessView : public BaseView {
    COMPONENT(ContributivenessView, BaseView);

public:
    void SetView(const UILocale::Data& nameData, int32_t score, Model::Domain::Type::CellGradeType gradeType,
                 int32_t level);

private:
    Handle<UILocale> nameText;
    Handle<Engine::Text> scoreText;
    Handle<View::Content::CellInventory::SimpleLevelView> levelView;
};

/// One cell of a side: its frame, and what it earned.
class CellInfoView : public BaseView {
    COMPONENT(CellInfoView, BaseView);

public:
    void SetView(const ResultCellRecounterPopViewData::CellData& cell);

private:
    Handle<View::Content::Common::CellFrameView> frameView;
    Handle<ContributivenessView> contributivenessView;
};

/// A side: the score, and its four cells, largest share first.
class InfoView : public BaseView {
    COMPONENT(InfoView, BaseView);

public:
    /// The rows stay as they were unless there is a cell for each.
    void SetView(MatchResultType resultType, const std::string& nick, int32_t score,
                 const std::optional<List<ResultCellRecounterPopViewData::CellData>>& cells);

private:
    Handle<ScoreView> scoreView;
    List<Handle<CellInfoView>> cellInfoViews;
};

}

/// Both players' scores after a finished match, with each deck's cells and the part of the score each earned.
class ResultCellRecounterPopView : public Presents::PopupController::GenericBasePopView<ResultCellRecounterPopViewData> {
    COMPONENT(ResultCellRecounterPopView, Presents::PopupController::GenericBasePopView<ResultCellRecounterPopViewData>);

public:
    enum class Event { Touch_Next };

    void OnCreate() override;
    void SetOnShowTask(Ref<Presents::PopupController::BasePopViewData> data) override;

private:
    Handle<ResultCellRecounter::InfoView> myInfoView;
    Handle<ResultCellRecounter::InfoView> opponentInfoView;
    Handle<Engine::Button> nextButton;
};

}

namespace Program::Presents::PopupController {

class ResultCellRecounterPopInstance
    : public GenericBasePop<View::Pop::Content::Ranking::ResultCellRecounterPopView,
                            View::Pop::Content::Ranking::ResultCellRecounterPopViewData> {
public:
    using CellData = View::Pop::Content::Ranking::ResultCellRecounterPopViewData::CellData;

    void RegistOnNext(Delegate<void()> function) { callback = std::move(function); }
    void FillData();
    /// The opponent's total cut into four by a split's three ratios; the fourth cell takes the rest, so that the four
    /// always add up to the total.
    static std::array<int32_t, 4> SplitScore(int32_t total, const std::array<double, 3>& ratios);
    /// The cells with their scores by position, empty positions skipped, largest score first.
    static List<CellData> ConvertToCellData(const List<Ref<Model::Service::Content::CellItem>>& cells,
                                            const std::array<int32_t, 4>& scores);

protected:
    std::string TemplatePath() const override { return "ranking/popup/result_cell_recounter_pop_view"; }
    bool CreatePop() override;

private:
    void OnNext();

    Delegate<void()> callback;
    bool isFunctioned = false;
};

class ResultCellRecounterPop : public StaticPop<ResultCellRecounterPopInstance> {
public:
    /// False when the popup is not open or cannot show.
    static bool Show(Delegate<void()> callback);
    static void RegistOnNext(Delegate<void()> function);
};

}
