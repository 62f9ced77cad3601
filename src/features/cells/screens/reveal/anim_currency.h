#pragma once

#include "features/cells/screens/reveal/base_anim_view.h"

namespace Engine {
class Text;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::ObtainingItem {

class CurrencyFrameView;

/// Reveals one currency amount: the big icon with the amount, then the balance counting up to its new value, and the
/// notice of a gold buff that raised it.
class AnimTargetCurrency : public BaseAnimView {
    COMPONENT(AnimTargetCurrency, BaseAnimView);

public:
    void Open(const Ref<ParamBase>& param) override;
    void SkipToFinish() override;

protected:
    Task CoroutineAnimation() override;

private:
    void ShowBuff();

    Handle<Engine::Animator> anim;
    Handle<Extensions::CdnSpriteComponent> currencyMain;
    Handle<Engine::Text> boxQuantity;
    Handle<Engine::Node> fx_Confetti;
    Handle<Engine::Node> fx_Open;
    Handle<CurrencyFrameView> frameView;
    Handle<Engine::Node> buffInfo;
    Handle<UILocale> buffInfoTitle;
    Handle<UILocale> buffInfoDesc;

    Ref<TargetCurrencyParam> param;
    int32_t amount = 0;
    int32_t start = 0;
    int32_t end = 0;
};

/// The panel of a currency reward, which hands the reveal to its amount panel.
class AnimCurrency : public BaseAnimView {
    COMPONENT(AnimCurrency, BaseAnimView);

public:
    void Open(const Ref<ParamBase>& param) override;
    void SkipToFinish() override;
    void OnClickNext();

protected:
    Task CoroutineAnimation() override;

private:
    Handle<AnimTargetCurrency> targetCurrency;
    Ref<CurrencyParam> param;
};

}
