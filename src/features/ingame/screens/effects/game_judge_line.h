#pragma once

#include "engine/animation/clip_player.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "play/chart/note.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Program::View::Content::InGame {

/// The judgement line across the four lanes: a press highlight per lane that outlives the shortest tap by a tenth of a
/// song second, the fever hit and long-press effects per lane, and the bar whose look follows the fever level.
class GameJudgeLine : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(GameJudgeLine, ManagedUIComponent);

public:
    using FeverStatus = ::Program::InGame::FeverStatus;
    using FamilyType = Model::Domain::Type::FamilyType;
    static constexpr float EXPIRE_SEC = 0.1f;

    /// One lane's highlight and effects.
    struct TrackChannel {
        Handle<Node> ch;
        Handle<CanvasGroup> canvasGroup;
        Handle<Image> press;
        /// The fever hit, by the family of the lane's cell.
        List<Handle<ClipPlayer>> objJudgeFxs;
        Handle<ClipPlayer> objSuperFeverFx;
        Handle<CanvasGroup> objSuperFeverFxAlpha;
        Handle<CanvasGroup> objJudgeLongFx;
        Handle<ClipPlayer> objSuperFeverLongFx;
        Handle<CanvasGroup> objSuperFeverLongFxAlpha;
        bool isActive = false;
        float expireSec = 0;

        void Open();
        void Close() { HideFxsAll(); }
        void Destroy();
        /// The family's hit; none for a family outside the four.
        void ShowMatchFx(int familyIndex);
        void HideFxsAll();
        void HidePressFxs();
        STRUCT_FIELDS(Optional(ch), canvasGroup, press, Optional(objJudgeFxs), Optional(objSuperFeverFx),
                      Optional(objSuperFeverFxAlpha), Optional(objJudgeLongFx), Optional(objSuperFeverLongFx),
                      Optional(objSuperFeverLongFxAlpha));
    };

    void Open(bool vfxOn);
    void Close() { pressImg = nullptr; }
    void ChangeFever(FeverStatus fever);
    void PressDown(int channelIndex);
    void PressUp(int channelIndex);
    /// Only in fever, with effects on: the family's colour, or in super fever the one effect of all lanes.
    void PlayBreakEffect(int channelIndex, FamilyType family, FeverStatus fever);
    void StopBreakEffect(int channelIndex);
    void PlayLongPressEffect(int channelIndex, FeverStatus fever);
    void StopLongPressEffect(int channelIndex);
    void OnUpdate(float elapsedTime);
    bool IsLit(int channelIndex) const;

protected:
    void OnDestroy() override;

private:
    TrackChannel* Channel(int index) { return trackChannels.HasIndex(index) ? &trackChannels[index] : nullptr; }
    void SetChannel(FeverStatus fever);
    void SetJudgeBar(FeverStatus fever);

    List<TrackChannel> trackChannels;
    List<Handle<ClipPlayer>> animJudgeBars;
    List<Handle<CanvasGroup>> objJudgeBars;
    List<Handle<Node>> objJudgeBarFxs;
    Color colNormal{1, 1, 1, 0.7f};
    Color colFever{1, 1, 1, 0.9f};
    Color colSuperFever{1, 0.1f, 0.1f, 1};
    Handle<Extension::Lumo3D::UI::SpritesComponent> trackSprites;
    bool useParticles = true;
    Ref<SpriteCache> pressImg;
    float elapsed = 0;
};

}
