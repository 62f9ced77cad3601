#pragma once

#include <array>

#include "content/domain/type/stage_types.h"
#include "features/ingame/screens/effects/hp_type.h"
#include "play/chart/note.h"
#include "runtime/delegate.h"
#include "widgets/managed_ui_component.h"

namespace Engine {
class CanvasGroup;
class ClipPlayer;
class Image;
class Sprite;
class Template;
class Text;
}

namespace Program::View::InGameUI {

/// How full the heart is, in bands of a fifth: the play screen's one set of bands.
using HpType = Content::InGame::HpType;

/// The top of the play screen: the heart that shows HP with a face for each band, the strip that tells of fevers,
/// skills and missions one message at a time, and the mode's own layer with the scores.
class GameTopInfo : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(GameTopInfo, Extension::Lumo3D::UI::ManagedUIComponent);

public:
    using Action = Delegate<void()>;
    using FeverStatus = Program::InGame::FeverStatus;
    using GameModeType = Model::Domain::Type::GameModeType;
    using BonusMissionIconType = Model::Domain::Type::BonusMissionIconType;

    /// What every mode's layer does. The second player's score, the missions and the fever do nothing unless the
    /// mode's layer has a use for them.
    class ITopInfo {
    public:
        virtual ~ITopInfo() = default;
        virtual void Close() = 0;
        virtual Handle<Engine::Node> Object() const = 0;
        virtual void HideFxAll() = 0;
        virtual void PlayCriticalFx() = 0;
        virtual void PlayScoring_Player01(int32_t score) = 0;
        virtual void PlayScoring_Player02(int32_t) {}
        virtual void PlayPointsNormal_Player01(int32_t score) = 0;
        virtual void PlayPointsCritical_Player01(int32_t score) = 0;
        virtual void ShowBonusMissionClear(int) {}
        virtual void HideBonusMissionClear(int) {}
        virtual void PlayClearScoreFx(int32_t) {}
        virtual void PlayBonusMissionClearAll(bool) {}
        virtual void PlayBonusMissionClearAllFx(bool) {}
        virtual void ChangeFeverLevel(FeverStatus) {}
        virtual void OnUpdate(float deltaTime) = 0;
    };

    /// The story stage's three missions: which there are, their pictures and whether an earlier play cleared them.
    struct BonusMissionData {
        std::array<bool, 3> exists{};
        std::array<BonusMissionIconType, 3> icon{};
        std::array<bool, 3> isClear{};
    };

    static HpType HpToHpType(float percent);

    void Open(bool vfxOn, GameModeType gameMode, const BonusMissionData& bonusMissionData, const std::string& nickName,
              const std::string& rankNickName, Action onPauseClick, Action onHpBonusFxFinished);
    void Close();
    /// The layer of the open play, or none.
    const Handle<ITopInfo>& Layer() const { return currentTopInfo; }

    void HideFxAll();
    void PlayCriticalFx();
    void PlayScoring_Player01(int32_t score);
    void PlayScoring_Player02(int32_t score);
    void PlayPointsNormal_Player01(int32_t score);
    void PlayPointsCritical_Player01(int32_t score);
    void ShowBonusMissionClear(int index);
    void HideBonusMissionClear(int index);
    void PlayClearScoreFx(int32_t score);
    void PlayBonusMissionClearAll(bool isClear);
    void PlayBonusMissionClearAllFx(bool isClear);
    void ChangeFeverLevel(FeverStatus fever);

    void ChangeHpRatio(float hpRatio);
    void ChangeHpMode(HpType hpType);
    /// The HP that is left drains into the score in a second; `onHpBonusFxFinished` follows.
    void PlayHpBonusFx();
    void PlayHpChangeFx(bool isUp);
    void PlayShieldFx();

    /// A message that the play may show: its text and glyphs are made now, so that showing it later costs nothing.
    /// The same text given twice is kept once.
    int PrepareMessage(const std::string& message);
    void PutMessageIntoQueue(int prepared);
    /// A message that was not prepared is kept for the rest of the play.
    void PutMessageIntoQueue(const std::string& message) { PutMessageIntoQueue(PrepareMessage(message)); }
    bool IsMessageRunning() const { return isMsgRunning; }
    const std::string& ShownMessage() const;
    int QueuedMessages() const { return msgQueue.Count(); }

    /// Once a frame, from the play screen.
    void OnUpdate();

    float ShownHpRatio() const;

protected:
    void OnDestroy() override;

private:
    Handle<Engine::ClipPlayer> animHit;
    Handle<Engine::CanvasGroup> backDieAlpha;
    Handle<Engine::Image> bgGauge;
    Handle<Engine::Image> imgFace;
    Handle<Engine::CanvasGroup> imgFaceAlpha;
    Handle<Engine::ClipPlayer> animSiren;
    Handle<Engine::CanvasGroup> animSirenAlpha;
    Handle<Engine::ClipPlayer> objLifeDownFx;
    Handle<Engine::ClipPlayer> objLifeUpFx;
    Handle<Engine::ClipPlayer> objShieldFx;
    List<Ref<Engine::Sprite>> faceSprites;
    Ref<Engine::Template> stageTemplate;
    Ref<Engine::Template> rankTemplate;
    Ref<Engine::Template> streamingTemplate;
    Handle<Engine::ClipPlayer> animMessage;
    Handle<Engine::Text> labelMessage;

    Handle<ITopInfo> currentTopInfo;
    Action onHpBonusFxFinished;
    List<std::string> messages;
    List<int> msgQueue;
    int shownMessage = -1;
    bool isMsgRunning = false;
    float hpBonusSec = 0;
    float hpBonusViewSec = 1;
    float hpBonusElapsed = 0;
    bool isHpBonusPlaying = false;
    bool finishHpChange = false;
    float remainHpRate = 0;
};

}
