/*
 * Two story actions that act on the heroine through the story host. Both read their numbers from
 * the action's data in `_Init` and mark themselves finished through the shared `isDone` flag. The
 * face changes in one step, while the colour is blended a little on each update until its time is
 * up. `Allocator` turns the type number of an action into one of the two.
 */
#include "features/story/model/story_custom_actions.h"

#include "features/story/model/stage_story_helper.h"

namespace Program::Presents::Helper::StoryScript::Action {

void SetNuvoFace::_Init() {
    if (Data().values.IsEmpty()) {
        isDone = true;
        return;
    }
    faceType = static_cast<int32_t>(Data().values[0]);
}

void SetNuvoFace::_Play() {
    StageStoryHelper::ChangeNuvoFace(faceType);
    isDone = true;
}

// Takes five values: red, green, blue and alpha of the destination, then the fade's seconds. With
// fewer, the action is finished before it starts.
void SetNuvoColor::_Init() {
    const List<float>& values = Data().values;
    if (values.Count() < 5) {
        isDone = true;
        return;
    }
    colorDest = {values[0], values[1], values[2], values[3]};
    changeTime = values[4];
    timer = 0;
    // Read while the story is built, so every fade starts from white.
    colorNuvo = StageStoryHelper::GetNuvoColor();
    colorDiff = {colorDest.r - colorNuvo.r, colorDest.g - colorNuvo.g, colorDest.b - colorNuvo.b,
                 colorDest.a - colorNuvo.a};
}

void SetNuvoColor::_Update(float deltaTime) {
    if (isDone) return;
    timer += deltaTime;
    // Tested before the division below, so a fade of zero seconds sets its colour on the first
    // update and never divides by zero.
    if (timer >= changeTime) {
        StageStoryHelper::ChangeNuvoColor(colorDest);
        isDone = true;
        return;
    }
    // The share of the fade that has passed. Half a second into two seconds gives 0.25, so red
    // going from 1 to 0 stands at 0.75.
    const float t = timer / changeTime;
    StageStoryHelper::ChangeNuvoColor({colorNuvo.r + colorDiff.r * t, colorNuvo.g + colorDiff.g * t,
                                       colorNuvo.b + colorDiff.b * t, colorNuvo.a + colorDiff.a * t});
}

void SetNuvoColor::_Skip() {
    StageStoryHelper::ChangeNuvoColor(colorDest);
    isDone = true;
}

Ref<ScriptSequencer::Model::Service::Action::CustomAction> Allocator::Alloc(int32_t type) {
    switch (type) {
        case 0: return MakeRef<SetNuvoFace>();
        case 1: return MakeRef<SetNuvoColor>();
        default: return nullptr;
    }
}

}
