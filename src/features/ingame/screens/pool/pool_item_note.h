#pragma once

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "features/ingame/screens/pool/game_object_pool.h"
#include "play/chart/note.h"
#include "view/anim/ui_anim_nuvo.h"
#include "widgets/toolkit/sprites/sprites_component.h"

namespace Program::View::Content::InGame::Pool {

/// Sampling a pulse animation at a point of the beat, shared by the note and the beat pulse.
struct BeatPulse {
    static void SetNormalizedTime(const Handle<Extension::Lumo3D::UI::UIAnim_NUVO>& anim, float value);
    static void SetCurrentTime(const Handle<Extension::Lumo3D::UI::UIAnim_NUVO>& anim, float value);
    static float NormalizedTime(const Handle<Extension::Lumo3D::UI::UIAnim_NUVO>& anim);
    static float CurrentTime(const Handle<Extension::Lumo3D::UI::UIAnim_NUVO>& anim);
};

/// One falling note: a head, a long note's body over its rectangle's height, and its family's symbol, all in the
/// family's colour. Its rectangle stands on the note's start, with the width of its anchors.
class PoolItemNote : public IPoolItem {
    COMPONENT(PoolItemNote, IPoolItem);

public:
    using Note = ::Program::InGame::Note;

    void Open() override;
    void Clear() override;
    /// Fully shown; the body only for a long note.
    void OnInit(Note::NoteType noteType);
    /// The sprites of the note's family; nothing when the family is the one shown.
    void SetNoteFamily(const Note& note);
    /// Normal 0, the four families 1 to 4, super fever 5, anything else 0.
    static int GetFamilyTypeIndex(Note::FamilyType familyType);
    /// Never below 0; only a changed height is written.
    void SetHeight(int height);
    int Height() const { return static_cast<int>(prevSize.y); }
    float NormalizedTime() const { return BeatPulse::NormalizedTime(anim); }
    void SetNormalizedTime(float value) { BeatPulse::SetNormalizedTime(anim, value); }
    float CurrentTime() const { return BeatPulse::CurrentTime(anim); }
    void SetCurrentTime(float value) { BeatPulse::SetCurrentTime(anim, value); }
    int NoteEventId() const { return noteEventId; }
    int FamilyIndex() const { return familyIndex; }
    const Handle<Image>& Block() const { return block; }

protected:
    void OnCreate() override;
    void OnRelease() override;

private:
    Handle<CanvasGroup> canvasGroup;
    Handle<Image> block;
    Handle<CanvasGroup> canvasGroupLong;
    Handle<Image> bar;
    Handle<Image> symbol;
    Handle<Extension::Lumo3D::UI::SpritesComponent> spriteNote;
    Handle<Extension::Lumo3D::UI::SpritesComponent> spriteBar;
    Handle<Extension::Lumo3D::UI::SpritesComponent> spriteSymbol;
    Handle<Extension::Lumo3D::UI::UIAnim_NUVO> anim;
    int noteEventId = -1;
    int familyIndex = -1;
    Vector2 basicSize{};
    Vector2 prevSize{};
};

/// The ring that rides on a note and pulses with the beat.
class PoolItemBeat : public IPoolItem {
    COMPONENT(PoolItemBeat, IPoolItem);

public:
    void Open() override;
    void Clear() override;
    float NormalizedTime() const { return BeatPulse::NormalizedTime(anim); }
    void SetNormalizedTime(float value) { BeatPulse::SetNormalizedTime(anim, value); }
    float CurrentTime() const { return BeatPulse::CurrentTime(anim); }
    void SetCurrentTime(float value) { BeatPulse::SetCurrentTime(anim, value); }

protected:
    void OnCreate() override;

private:
    Handle<CanvasGroup> canvasGroup;
    Handle<Extension::Lumo3D::UI::UIAnim_NUVO> anim;
};

}
