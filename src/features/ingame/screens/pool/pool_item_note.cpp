/*
 * Prepares, poses and hides the pooled notes and beat rings. A note handed out goes through Open,
 * which forgets the last note, and needs OnInit to become visible again, because Clear leaves its
 * alpha at 0 and Open does not raise it; a beat's Open raises the alpha itself. SetNoteFamily and
 * SetHeight compare with the values last stored, which Open resets. The pulse functions of both go
 * through BeatPulse, which moves the animation to a time and samples it there.
 */
#include "features/ingame/screens/pool/pool_item_note.h"

#include "widgets/toolkit/graphics/ui_extension.h"

namespace Program::View::Content::InGame::Pool {

using Extension::Lumo3D::UI::SpritesComponent;
using Extension::Lumo3D::UI::UIAnim_NUVO;
using FamilyType = Model::Domain::Type::FamilyType;

REGISTER_COMPONENT(PoolItemNote, canvasGroup, block, Optional(canvasGroupLong), Optional(bar), Optional(symbol),
                   Optional(spriteNote), Optional(spriteBar), Optional(spriteSymbol), Optional(anim));
REGISTER_COMPONENT(PoolItemBeat, canvasGroup, Optional(anim));

void BeatPulse::SetNormalizedTime(const Handle<UIAnim_NUVO>& anim, float value) {
    if (!anim) return;
    anim->SetNormalizedTime(value);
    anim->Sample();
}

void BeatPulse::SetCurrentTime(const Handle<UIAnim_NUVO>& anim, float value) {
    if (!anim) return;
    // For an animation of 0.5 seconds, 0.8 is sampled at 0.5 and -0.1 at 0; the normalized value
    // above is passed on unclamped.
    anim->SetCurrentTime(std::clamp(value, 0.0f, anim->TotalDuration()));
    anim->Sample();
}

float BeatPulse::NormalizedTime(const Handle<UIAnim_NUVO>& anim) { return anim ? anim->NormalizedTime() : 0; }
float BeatPulse::CurrentTime(const Handle<UIAnim_NUVO>& anim) { return anim ? anim->CurrentTime() : 0; }

void PoolItemNote::OnCreate() {
    Base::OnCreate();
    // Every easing is built before play, so that the first pulse of a note allocates nothing.
    if (anim) anim->OptimizeInterpolator();
}

void PoolItemBeat::OnCreate() {
    Base::OnCreate();
    if (anim) anim->OptimizeInterpolator();
}

void PoolItemNote::Open() {
    noteEventId = -1;
    familyIndex = -1;
    basicSize = prevSize = {};
}

void PoolItemNote::Clear() {
    if (canvasGroup) canvasGroup->SetAlpha(0);
}

void PoolItemNote::OnInit(Note::NoteType noteType) {
    if (canvasGroup) canvasGroup->SetAlpha(1);
    if (canvasGroupLong) canvasGroupLong->SetAlpha(noteType == Note::NoteType::LongNote ? 1.0f : 0.0f);
}

int PoolItemNote::GetFamilyTypeIndex(Note::FamilyType familyType) {
    switch (familyType) {
    case FamilyType::Health: return 1;
    case FamilyType::Score: return 2;
    case FamilyType::Convert: return 3;
    case FamilyType::Lucky: return 4;
    case FamilyType::Rainbow: return 5;
    default: return 0;
    }
}

void PoolItemNote::SetNoteFamily(const Note& note) {
    const int index = GetFamilyTypeIndex(note.Family());
    // Open sets familyIndex to -1, which no family maps to, so the first call after it always goes
    // on to the sprites.
    if (index == familyIndex) return;
    noteEventId = note.EventId();
    familyIndex = index;
    // The same index picks from all three lists, so each must be ordered as GetFamilyTypeIndex
    // numbers the families; a missing image or list is skipped.
    const auto put = [index](const Handle<Image>& image, const Handle<SpritesComponent>& sprites) {
        if (image && sprites) Extension::Lumo3D::UI::UIExtension::TrySetSprite(image, (*sprites)[index]);
    };
    put(block, spriteNote);
    put(bar, spriteBar);
    put(symbol, spriteSymbol);
}

void PoolItemNote::SetHeight(int height) {
    const float clamped = static_cast<float>(std::max(0, height));
    if (clamped == prevSize.y) return;
    // A height of -5 was raised to 0 above; 120 gives {0, 120}, since basicSize.x stays 0 and
    // leaves the width to the anchors.
    prevSize = {basicSize.x, clamped};
    if (GetTransform()) GetTransform()->SetSizeDelta(prevSize);
}

void PoolItemNote::OnRelease() {
    if (block) block->SetSprite(nullptr);
    if (bar) bar->SetSprite(nullptr);
    if (symbol) symbol->SetSprite(nullptr);
    Base::OnRelease();
}

void PoolItemBeat::Open() {
    if (canvasGroup) canvasGroup->SetAlpha(1);
}

void PoolItemBeat::Clear() {
    if (canvasGroup) canvasGroup->SetAlpha(0);
}

}
