#pragma once

#include "engine/animation/clip_player.h"
#include "engine/ui/graphic.h"
#include "widgets/managed_ui_component.h"

namespace Extension::Lumo3D::UI {

/// Passes a graphic's colour, as a clip or code changes it, on to followers, or only its alpha.
///
///     <ColorAnimation graphic="title" colorFollowers="subtitle, icon" alphaOnly="true"/>
class ColorAnimation : public ManagedUIComponent {
    COMPONENT(ColorAnimation, ManagedUIComponent);

public:
    const Handle<Graphic>& GetGraphic() const { return graphic; }
    void SetGraphic(const Handle<Graphic>& value) { graphic = value; }
    List<Handle<Graphic>>& ColorFollowers() { return colorFollowers; }
    List<Handle<Graphic>>& UpdateFollowers() { return updateFollowers; }
    bool IsAutoUpdate() const { return isAutoUpdate; }
    void SetIsAutoUpdate(bool value) { isAutoUpdate = value; }
    const Handle<ClipPlayer>& DependAnimation() const { return dependAnimation; }
    void SetDependAnimation(const Handle<ClipPlayer>& value) { dependAnimation = value; }
    bool AlphaOnly() const { return alphaOnly; }

    /// Opaque black without a graphic.
    Color GetColor() const { return graphic ? graphic->GetColor() : Color(0, 0, 0, 1); }
    void SetColor(Color value);
    float Alpha() const { return GetColor().a; }
    void SetAlpha(float value);
    /// Only the alpha with `alphaOnly`.
    void SetColor(const Handle<Graphic>& target, Color value) const;
    /// Gives the followers the graphic's colour now.
    void UpdateColor();

    void OnEnable() override;
    void OnLateFrame() override;

private:
    Handle<Graphic> graphic;
    bool alphaOnly = false;
    List<Handle<Graphic>> colorFollowers;
    List<Handle<Graphic>> updateFollowers;
    bool isAutoUpdate = true;
    Handle<ClipPlayer> dependAnimation;
    Color prevColor;
    bool isDependAnimLastFrame = true;
};

}
