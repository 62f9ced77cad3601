#pragma once

#include "features/cells/screens/reveal/base_anim_view.h"

namespace Engine {
class Animator;
class CanvasGroup;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::ObtainingItem {

class CellReplaceCurrencyView;

/// What the clothes and the plain package reveals share: the picture pops in with a gain burst and the name fades in.
class AnimPictureView : public BaseAnimView {
    COMPONENT(AnimPictureView, BaseAnimView);

public:
    static constexpr float NameFadeTime = 0.25f;

    void SkipToFinish() override;

protected:
    /// Resets the pose for a new reward.
    void OpenPicture(const CdnSpriteRef& picture, const UILocale::Data& name);
    virtual Task RevealReplacement() { co_return; }
    virtual void SkipReplacement() {}
    Task CoroutineAnimation() override;

    Handle<Extensions::CdnSpriteComponent> sprite;
    Handle<UILocale> localeName;
    Handle<Engine::CanvasGroup> localeGroup;
    Handle<Engine::Node> clothes;
    Handle<Engine::Animator> anim;
    Handle<Engine::Animator> animGain;
};

/// Reveals a piece of clothes; one that the player had already shows the fashion coupons it turned into.
class AnimClothes : public AnimPictureView {
    COMPONENT(AnimClothes, AnimPictureView);

public:
    void Open(const Ref<ParamBase>& param) override;
    bool HasReplace() const { return hasReplace; }

protected:
    Task RevealReplacement() override;
    void SkipReplacement() override;

private:
    Handle<CellReplaceCurrencyView> replaceView;
    bool hasReplace = false;
};

/// Reveals a package inside a package, plainly: its picture and its name.
class AnimSimplePackage : public AnimPictureView {
    COMPONENT(AnimSimplePackage, AnimPictureView);

public:
    void Open(const Ref<ParamBase>& param) override;
};

}
