#pragma once

#include <string>

#include "runtime/delegate.h"
#include "runtime/object.h"

namespace Engine {
class Sprite;
class Font;
class Material;
}

namespace ScriptSequencer::Model::Service {

/// What a script asks of its host: texts, pictures, fonts, materials and sounds. One story is served at a time.
class Resource {
public:
    using GetLocaleFunc = Delegate<bool(int64_t code, Delegate<void(std::string)> callback)>;
    using GetSpriteFunc = Delegate<bool(std::string code, Delegate<void(Ref<Engine::Sprite>)> callback)>;
    using GetFontFunc = Delegate<bool(std::string code, Delegate<void(Ref<Engine::Font>)> callback)>;
    using GetMaterialFunc = Delegate<bool(std::string code, Delegate<void(Ref<Engine::Material>)> callback)>;
    using PlayBgmFunc = Delegate<bool(std::string code, bool loop)>;
    using StopBgmFunc = Delegate<bool(std::string code)>;
    using PlaySfxFunc = Delegate<bool(std::string code)>;

    static void Init(GetLocaleFunc getLocale, GetSpriteFunc getSprite, GetFontFunc getFont,
                     GetMaterialFunc getMaterial, PlayBgmFunc playBgm, StopBgmFunc stopBgm, PlaySfxFunc playSfx,
                     std::string basicSpriteCode, std::string basicFontCode, std::string basicMaterialCode);
    /// The waiting sprite count is kept: it returns to 0 only through answers.
    static void Release();
    /// The sound hooks are optional.
    static bool IsInited();

    static const std::string& BasicSpriteCode() { return state.basicSpriteCode; }
    static const std::string& BasicFontCode() { return state.basicFontCode; }
    static const std::string& BasicMaterialCode() { return state.basicMaterialCode; }
    /// Sprite requests whose answer has not come yet.
    static int32_t RequestCounter() { return requestCounter; }

    static bool GetLocale(int64_t code, Delegate<void(std::string)> callback);
    /// Counted until the hook answers; a sprite hook answers every request once, also with nothing.
    static bool GetSprite(const std::string& code, Delegate<void(Ref<Engine::Sprite>)> callback);
    static bool GetFont(const std::string& code, Delegate<void(Ref<Engine::Font>)> callback);
    static bool GetMaterial(const std::string& code, Delegate<void(Ref<Engine::Material>)> callback);
    static void PlayBgm(const std::string& code, bool loop);
    static void StopBgm(const std::string& code);
    static bool PlaySfx(const std::string& code);

private:
    struct State {
        GetLocaleFunc getLocale;
        GetSpriteFunc getSprite;
        GetFontFunc getFont;
        GetMaterialFunc getMaterial;
        PlayBgmFunc playBgm;
        StopBgmFunc stopBgm;
        PlaySfxFunc playSfx;
        std::string basicSpriteCode, basicFontCode, basicMaterialCode;
    };
    static inline State state;
    static inline int32_t requestCounter = 0;
};

}
