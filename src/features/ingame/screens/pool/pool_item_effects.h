#pragma once

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "features/ingame/screens/pool/game_object_pool.h"
#include "play/chart/note.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Program::View::Content::InGame::Pool {

/// What a timed effect shares: it plays for `showDuration` seconds of game time and, played once, goes back to its
/// pool by itself.
class TimedPoolItem : public IPoolItem {
    COMPONENT(TimedPoolItem, IPoolItem);

public:
    bool IsRunning() const { return showEndTime > NotRunning; }

protected:
    static constexpr float NotRunning = -3.4028235e38f;
    void StartShow(bool once);
    /// True in the frame in which the show ends.
    bool ShowEnded();

    float showDuration = 1;
    float showEndTime = NotRunning;
    bool isPlayOnce = false;
};

/// The burst of a hit note, in its family's colour.
class PoolItemBreak : public TimedPoolItem {
    COMPONENT(PoolItemBreak, TimedPoolItem);

public:
    using FamilyType = Model::Domain::Type::FamilyType;

    void Open() override;
    void Clear() override;
    void SetActive(bool active) override;
    /// Chooses the effect of the family; unless `force`, nothing for the family chosen already.
    void Set(FamilyType family, bool force);
    /// Starts the effect again; once, it goes back to the pool when it ends.
    void Play(bool once);
    void Stop();
    void ResetAll();
    void SetChildrenActiveAll(bool active);
    FamilyType CurrentFamily() const { return currentFamily; }
    const Handle<Node>& CurrentFx() const { return currentFx; }

protected:
    void OnFrame() override;

private:
    std::array<const Handle<Node>*, 6> Effects() const {
        return {&objWhiteFx, &objRedFx, &objPuppleFx, &objYellowFx, &objGreenFx, &objRinbowFx};
    }

    Handle<Node> objWhiteFx, objRedFx, objPuppleFx, objYellowFx, objGreenFx, objRinbowFx;
    FamilyType currentFamily = static_cast<FamilyType>(-1);
    Handle<Node> currentFx;
};

/// The flash over a hit whose judgement a skill changed; it follows the hit's burst.
class PoolItemJudgeChanged : public TimedPoolItem {
    COMPONENT(PoolItemJudgeChanged, TimedPoolItem);

public:
    void Open() override;
    void Clear() override;
    void SetActive(bool active) override;
    void Set(Handle<RectTransform> follow) { followTarget = std::move(follow); }
    void Play(bool once);
    void Stop();
    void ResetAll();
    void SetChildrenActiveAll(bool active);

protected:
    void OnFrame() override;

private:
    Handle<Node> goChangeEffect;
    Handle<RectTransform> followTarget;
};

/// The glow under a long note that is held: normal, fever or super fever by the note's family.
class PoolItemPressLong : public IPoolItem {
    COMPONENT(PoolItemPressLong, IPoolItem);

public:
    using FamilyType = Model::Domain::Type::FamilyType;

    void Open() override;
    void Clear() override;
    void SetActive(bool active) override;
    void Set(FamilyType family);
    void Play();
    void Stop();
    void ResetAll() { Stop(); }
    void SetChildrenActiveAll(bool active);
    const Handle<Node>& CurrentFx() const { return currentFx; }

private:
    Handle<Node> objNormalFx, objFeverFx, objSuperFeverFx;
    Handle<Node> currentFx;
};

/// A gimmick's mark on the track.
class PoolItemGimmick : public IPoolItem {
    COMPONENT(PoolItemGimmick, IPoolItem);

public:
    /// Gold, Hidden, Boom and Question, as `GimmickType` numbers them.
    void SetGimmick(int gimmickType);
    void SetQuestion(bool isGood);
    float Alpha() const { return canvasGroup ? canvasGroup->Alpha() : 0; }
    void SetAlpha(float value) {
        if (canvasGroup) canvasGroup->SetAlpha(std::clamp(value, 0.0f, 1.0f));
    }
    void Open() override { IPoolItem::SetActive(true); }
    void Clear() override { IPoolItem::SetActive(false); }

protected:
    void OnRelease() override;

private:
    void Show(int entry);

    Handle<CanvasGroup> canvasGroup;
    Handle<Image> block;
    Handle<Extension::Lumo3D::UI::SpritesComponent> spriteGimmick;
};

}
