#pragma once

#include "features/cells/screens/reveal/base_anim_view.h"

namespace Engine {
class Text;
}

namespace Program::View::Content::ObtainingItem {

class RevealStickerView;
class CellReplaceCurrencyView;
class CellReplaceBonusView;

/// Reveals one cell: its card pops up with its grade's sound, aura and burst; the copies run into its gauge; and a copy
/// that the player could not keep shows what it turned into. Cells above the second grade get the longer reveal.
class AnimCell : public BaseAnimView {
    COMPONENT(AnimCell, BaseAnimView);

public:
    enum class HasReplaceType { None, Gold, Bonus };

    void Open(const Ref<ParamBase>& param) override;
    void SkipToFinish() override;

    /// The gauge runs longer for more copies, up to 0.75 s from ten on.
    static float GaugeTime(int32_t amount) { return 0.15f + 0.6f * std::min(1.0f, amount * 0.1f); }
    /// The reveal's sound for a grade; none past the top grade.
    static const char* GradeSound(Model::Domain::Type::CellGradeType grade);
    HasReplaceType Replace() const { return hasReplace; }
    bool IsAmountShown() const;

protected:
    Task CoroutineAnimation() override;

private:
    bool IsSpecial() const { return grade > Model::Domain::Type::CellGradeType::Lv02; }
    int OpenIndex() const;
    void PlayAura();
    void ClearAura();
    void ClearOpen();

    Handle<RevealStickerView> sticker;
    Handle<Engine::Text> amountBox;
    Handle<Engine::Animator> anim;
    Handle<CellReplaceCurrencyView> replaceGoldView;
    Handle<CellReplaceBonusView> replaceBonusView;
    Handle<UILocale> localeName;
    Handle<Engine::Node> fx_Confetti;
    List<Handle<Engine::Node>> fx_Aura;
    List<Handle<Engine::Node>> fx_Opens;

    Ref<CellViewData> stickerData;
    Model::Domain::Type::CellGradeType grade = Model::Domain::Type::CellGradeType::Lv00;
    HasReplaceType hasReplace = HasReplaceType::None;
    bool onlyBonus = false;
    int32_t amount = 0;
    int32_t start = 0;
    int32_t end = 0;
};

}
