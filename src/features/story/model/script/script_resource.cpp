/*
 * Passes a script's requests on to hooks that the host installs with Init and that Release drops
 * together. They share one static state, so a second Init replaces the first. A missing hook makes
 * a request return false, or do nothing for the two music calls, and its callback is not run.
 */
#include "features/story/model/script/script_resource.h"

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/text/font.h"

namespace ScriptSequencer::Model::Service {

void Resource::Init(GetLocaleFunc getLocale, GetSpriteFunc getSprite, GetFontFunc getFont, GetMaterialFunc getMaterial,
                    PlayBgmFunc playBgm, StopBgmFunc stopBgm, PlaySfxFunc playSfx, std::string basicSpriteCode,
                    std::string basicFontCode, std::string basicMaterialCode) {
    state = {std::move(getLocale),       std::move(getSprite),     std::move(getFont),
             std::move(getMaterial),     std::move(playBgm),       std::move(stopBgm),
             std::move(playSfx),         std::move(basicSpriteCode), std::move(basicFontCode),
             std::move(basicMaterialCode)};
}

void Resource::Release() { state = {}; }

bool Resource::IsInited() { return state.getLocale && state.getSprite && state.getFont && state.getMaterial; }

bool Resource::GetLocale(int64_t code, Delegate<void(std::string)> callback) {
    return state.getLocale && state.getLocale(code, std::move(callback));
}

bool Resource::GetSprite(const std::string& code, Delegate<void(Ref<Engine::Sprite>)> callback) {
    if (!state.getSprite) return false;
    // Counted before the hook runs, because an answer may come inside the call itself; counting
    // afterwards would take the counter from 0 to -1 and back.
    ++requestCounter;
    // A copy: the hook may be released by the answer it gives.
    const GetSpriteFunc hook = state.getSprite;
    return hook(code, [callback](Ref<Engine::Sprite> sprite) {
        // Lowered first, and also for an empty sprite, so the callback already sees a count
        // without its own request.
        --requestCounter;
        if (callback) callback(std::move(sprite));
    });
}

// Unlike sprites, fonts are not counted, so RequestCounter can be 0 while one is still on its way.
bool Resource::GetFont(const std::string& code, Delegate<void(Ref<Engine::Font>)> callback) {
    return state.getFont && state.getFont(code, std::move(callback));
}

bool Resource::GetMaterial(const std::string& code, Delegate<void(Ref<Engine::Material>)> callback) {
    return state.getMaterial && state.getMaterial(code, std::move(callback));
}

void Resource::PlayBgm(const std::string& code, bool loop) {
    if (state.playBgm) state.playBgm(code, loop);
}

void Resource::StopBgm(const std::string& code) {
    if (state.stopBgm) state.stopBgm(code);
}

bool Resource::PlaySfx(const std::string& code) { return state.playSfx && state.playSfx(code); }

}
