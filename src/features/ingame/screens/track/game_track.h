#pragma once

#include "engine/ui/canvas_group.h"
#include "features/ingame/screens/pool/pool_item_effects.h"
#include "features/ingame/screens/pool/pool_item_note.h"
#include "play/session/data_manager.h"

namespace Program::View::Content::InGame {

/// The four lanes' falling notes. Each late frame it asks the play which notes lie in the shown window, puts one pooled
/// note (with its beat pulse) on each at the height its time gives, stretches long notes over their duration and keeps
/// a held one's head on the line, and returns the objects of notes that left. Its rectangle is the track: the judge
/// line at height 0, the top where notes come into view.
class GameTrack : public Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(GameTrack, ManagedUIComponent);

public:
    using Note = ::Program::InGame::Note;
    static constexpr int LaneCapacity = 32;

    /// One shown note and the objects that show it.
    struct UINote {
        int channelIndex = 0;
        Handle<Pool::PoolItemNote> note;
        Handle<Pool::PoolItemBeat> beatFx;
        Handle<Pool::PoolItemPressLong> pressLongFx;
        /// Every object back to its pool.
        void HideAll();
        void SetNotePosition(Vector2 position);
    };

    void Open(Ref<::Program::InGame::DataManager> dataManager);
    void Close();
    float TrackWidth() const { return GetTransform() ? GetTransform()->Width() : 0; }
    float TrackHeight() const { return GetTransform() ? GetTransform()->Height() : 0; }
    /// The notes for the song clock at `elapsedTime`.
    void OnUpdate(float elapsedTime);
    /// The burst of a hit note, and the flash of a judgement that a skill changed.
    void PlayBreakFxOneShot(const Note& note);
    void PlayGimmickCaution(int channelIndex);
    void StopGimmickCaution();
    float ChannelPosX(int lane) const { return channelPosXs[lane]; }
    /// The shown notes of a lane, as of the last frame.
    int ShownCount(int lane) const { return notesPrev[lane].Count(); }

protected:
    void OnDestroy() override;

private:
    using Shown = List<std::pair<int, UINote>>;
    bool UpdateNote(UINote& uiNote, Note& note, float t, float x, double p);

    bool isNormalizedBeat = false;
    Handle<CanvasGroup> cautionGroup;
    Handle<Extension::Lumo3D::UI::UIAnim_NUVO> aniCaution;
    Handle<Pool::GameObjectPool> poolNote;
    Handle<Pool::GameObjectPool> poolEffectBeat;
    Handle<Pool::GameObjectPool> poolEffectBreak;
    Handle<Pool::GameObjectPool> poolEffectJudgeChanged;
    Handle<Pool::GameObjectPool> poolEffectPressLongNote;
    float gimmickCautionY = 0;

    Ref<::Program::InGame::DataManager> dataManager;
    std::array<List<UINote>, Note::ChannelCount> notesCurr;
    /// By note event id; a few entries, searched in place.
    std::array<Shown, Note::ChannelCount> notesPrev;
    std::array<float, Note::ChannelCount> channelPosXs{};
};

}
