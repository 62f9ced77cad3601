#pragma once

#include "engine/math/color.h"
#include "features/story/model/script/script_actions.h"

/// The game's own story actions: the heroine's face and a fade of her colour.
namespace Program::Presents::Helper::StoryScript::Action {

class SetNuvoFace : public ScriptSequencer::Model::Service::Action::CustomAction {
protected:
    void _Init() override;
    void _Play() override;

private:
    int32_t faceType = 0;
};

class SetNuvoColor : public ScriptSequencer::Model::Service::Action::CustomAction {
protected:
    void _Init() override;
    void _Update(float deltaTime) override;
    void _Skip() override;

private:
    Engine::Color colorDest = Engine::Color::White();
    Engine::Color colorNuvo = Engine::Color::White();
    Engine::Color colorDiff;
    float changeTime = 0;
    float timer = 0;
};

struct Allocator {
    /// 0 a face, 1 a colour fade; nothing for any other type.
    static Ref<ScriptSequencer::Model::Service::Action::CustomAction> Alloc(int32_t type);
};

}
