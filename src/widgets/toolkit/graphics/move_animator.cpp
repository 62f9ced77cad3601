#include "widgets/toolkit/graphics/move_animator.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(MoveAnimator, duration, delay, Own(obj), Optional(source), Optional(destination), interpolator);

void MoveAnimator::UpdatePositions() {
    if (!obj || !source || !destination) return;
    currentTime += FrameTime::SmoothDelta();
    if (currentTime <= delay) return;
    // The last frame passes the end; the curve is read no further than it, so the move lands on its destination.
    const float f = interpolator.Interpolate(duration > 0 ? std::min((currentTime - delay) / duration, 1.0f) : 1);
    position = Linear(f, source->AnchoredPosition(), destination->AnchoredPosition());
    obj->SetAnchoredPosition(position);
    if (f < 1) return;
    isPlaying = false;
    playEndHandler.CallIfSet();
}

void MoveAnimator::ResetPositions() {
    currentTime = 0;
    if (obj && source) obj->SetAnchoredPosition(source->AnchoredPosition());
}

void MoveAnimator::OnFrame() {
    if (isPlaying) UpdatePositions();
}

void MoveAnimator::OnRelease() {
    playEndHandler = nullptr;
    Base::OnRelease();
}

}
