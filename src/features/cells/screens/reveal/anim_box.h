#pragma once

#include "features/cells/screens/reveal/base_anim_view.h"

namespace Engine {
class Animator;
class Text;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::ObtainingItem {

class SimpleResultView;

/// Opens a box in front of the player: the box arrives with its aura, waits for a touch, gives its contents one by one
/// in the item panels, and ends on a result panel listing everything that came out. Touches arrive through
/// SkipToFinish and move the reveal on by its state; the reveal's task reads the state at its next step.
class AnimBoxView : public BaseAnimView {
    COMPONENT(AnimBoxView, BaseAnimView);

public:
    enum class State { None, PlayBuyHost, WaitFirstTouch, PlayObtain, WaitSecondTouch, PlayResult, Done };
    static constexpr float ContentsPatience = 5.0f;

    void Open(const Ref<ParamBase>& param) override;
    void SkipToFinish() override;
    void OnClickNext();
    State CurrentState() const { return currentState; }
    /// The aura index for the contents; -1 for none.
    virtual int AuraIndex(const ShowItems& contents) const = 0;
    /// The result sound of a result slot; none from the ninth on.
    static const char* ResultSound(int slot);

protected:
    Task CoroutineAnimation() override;
    /// What the record gives; none when it is of another kind.
    virtual ShowItems* Contents() const = 0;
    virtual const CdnSpriteRef* PackSprite() const = 0;
    virtual Model::Domain::Type::PackImageType PackImage() const = 0;
    virtual bool Accepts(const Ref<ParamBase>& param) = 0;
    /// The panel of a content of that type.
    virtual ShowType PanelType(ShowType type) const { return type; }
    /// Whether the first touch stops the contents' loop.
    virtual bool StopsContentsOnTouch() const = 0;
    virtual void ShowRemain() {}
    /// The box itself as a result, for a box that gave nothing (one the server would not open yet).
    virtual Ref<ShowItem> Itself() const { return nullptr; }
    static int HighestCellGrade(const ShowItems& contents, bool intoBoxes);

    /// Picks the contents clip of the box's pack picture.
    void SetContentsAnim();
    void HideAllTypes();
    void ClearAura();
    void ClearResult();
    void PlayAura();
    void PlayResultSoundFx(int index, bool clinking);
    int SetResultViews();
    /// The shown slots in rows of half the slots, each row centred; a single row sits between the two and the panel
    /// closes up around it.
    void ArrangeResultViews(int filled);

    Handle<Engine::Node> animPerformance;
    Handle<Engine::Animator> animImageBox;
    Handle<Engine::Animator> animBoxContents;
    List<Handle<Engine::Node>> fx_Aura;
    Handle<Engine::Node> firstBack;
    Handle<Engine::Node> secondBack;
    Handle<Engine::Node> hostFx;
    Handle<Engine::Node> fade;
    Handle<Engine::Node> resultPanel;
    List<Handle<SimpleResultView>> resultViews;
    Handle<UILocale> noticeLocale;
    Handle<Extensions::CdnSpriteComponent> imagePack;
    Handle<Engine::Text> localeCount;
    List<Handle<BaseAnimView>> panelTypes;

    ShowItems showItems;
    Ref<ShowItem> currentShowItem;
    Handle<BaseAnimView> target;
    State currentState = State::None;
    std::string contentsClip = "Icon_Pack_1";
    int64_t hostSound = -1;
    /// The slots' places and the panel's height as the template lays them out, read before the first arrangement.
    List<Engine::Vector2> slotPlaces;
    float panelHeight = 0;

private:
    bool IsPerformancePlaying() const;
    void PlayContents(bool rewind);
};

class AnimParcelBox : public AnimBoxView {
    COMPONENT(AnimParcelBox, AnimBoxView);

public:
    int AuraIndex(const ShowItems& contents) const override;

protected:
    ShowItems* Contents() const override { return param ? &param->ShowItems : nullptr; }
    const CdnSpriteRef* PackSprite() const override { return param ? &param->PackSprite : nullptr; }
    Model::Domain::Type::PackImageType PackImage() const override;
    bool Accepts(const Ref<ParamBase>& value) override { return static_cast<bool>(param = value.As<ParcelBoxParam>()); }
    bool StopsContentsOnTouch() const override { return true; }
    void ShowRemain() override;
    Ref<ShowItem> Itself() const override;

private:
    Ref<ParcelBoxParam> param;
};

/// A package or an event box; a package inside it shows with the plain package panel.
class AnimPackage : public AnimBoxView {
    COMPONENT(AnimPackage, AnimBoxView);

public:
    int AuraIndex(const ShowItems& contents) const override;

protected:
    ShowItems* Contents() const override { return param ? &param->ShowItems : nullptr; }
    const CdnSpriteRef* PackSprite() const override { return param ? &param->PackSprite : nullptr; }
    Model::Domain::Type::PackImageType PackImage() const override;
    bool Accepts(const Ref<ParamBase>& value) override { return static_cast<bool>(param = value.As<PackageParam>()); }
    ShowType PanelType(ShowType type) const override {
        return type == ShowType::Package ? ShowType::SimplePackage : type;
    }
    bool StopsContentsOnTouch() const override { return false; }

private:
    Ref<PackageParam> param;
};

}
