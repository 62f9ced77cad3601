#pragma once

#include <array>
#include <optional>
#include <utility>

#include "content/domain/type/clothes_types.h"
#include "view/base/base_view.h"

namespace Engine {
class Sprite;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
class SpritesComponent;
}

namespace Program::Model::Service::Content::CdnHelper {
class CdnSprite;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Character {

/// The heroine as a paper doll: a shadow, her body, head and two faces, and a back and a front picture for every
/// clothes part, stacked in seventeen layers. A change of clothes waits until every new picture has loaded and then
/// swaps all layers at once, so she never shows half an outfit.
///
/// The template (`PrefabPath`) lists the layers back to front; the blinking face animates itself.
class CharacterNuvoView : public BaseView {
    COMPONENT(CharacterNuvoView, BaseView);

public:
    using PartsType = Model::Domain::Type::ClothesPartsType;
    using FaceType = Model::Domain::Type::NuvoFaceType;
    using CdnSprite = Model::Service::Content::CdnHelper::CdnSprite;
    using Position = std::pair<float, float>;

    enum class Layer {
        Shadow,
        BackHair,
        BackAccessoryBody,
        BackAccessoryHand,
        BackAccessoryFace,
        BackTop,
        BackBottoms,
        Body,
        Head,
        FaceBlink,
        Face,
        FrontBottoms,
        FrontTop,
        FrontAccessoryBody,
        FrontAccessoryHand,
        FrontHair,
        FrontAccessoryFace,
    };
    static constexpr int LayerCount = 17;

    /// The pictures that ship with the figure, in the order of `defaultImages`.
    enum class DefaultImage { Body, Head, Face, FaceBlink, HairBack, HairFront, TopFront, BottomsFront, OnepieceFront };

    /// Slots of a look: one for "none" and one for each of the eight parts, indexed by the part's value.
    static constexpr int PartsCount = 9;
    static constexpr const char* PrefabPath = "prefab/Content/CharacterNuvo/CharacterNuvo";

    /// One worn part: its pictures and where they sit on their layers.
    struct LookParts {
        PartsType type = PartsType::None;
        Ref<CdnSprite> front;
        Position frontPos;
        Ref<CdnSprite> back;
        Position backPos;

        void Close() {
            front = nullptr;
            back = nullptr;
        }
    };

    /// One look: what each part wears and the face she makes once dressed.
    struct LookData {
        FaceType face = FaceType::None;
        /// Hide the figure while the new pictures load.
        bool startSetActiveFalse = true;
        /// An empty slot wears nothing.
        std::array<std::optional<LookParts>, PartsCount> parts;

        void Close();
    };

    /// Gives the catalogue's default row of hair, top, bottoms or one-piece as a worn part; nothing without one. The
    /// clothes catalogue installs it, so the figure needs no knowledge of the catalogue.
    using DefaultPartsReader = std::optional<LookParts> (*)(PartsType);
    static void SetDefaultPartsReader(DefaultPartsReader reader) { defaultPartsReader = reader; }

    /// A new figure under `parent`; nothing when the template cannot be made.
    static Handle<CharacterNuvoView> CreateNuvo(const Handle<Engine::Node>& parent, bool connect = false,
                                                bool blink = true, bool shadow = true, bool stencil = false);

    /// Starts dressing her; false when the look wears nothing, in which case she wears the default outfit.
    bool ChangeClothes(const LookData& look);
    /// Puts the packaged body, head and faces on.
    void SetDefaultBody(bool blinkEyeAnim);
    /// An expression; a type past the expression pictures shows the first.
    void ChangeFace(FaceType type);
    /// An expression for `playTime` seconds, then the look's own face again (the blinking one when the look has none
    /// and `useInitBlink` is set).
    void PlayChangeFace(FaceType type, float playTime, bool useInitBlink);
    void SetVisibleBlinkFace(bool visible);
    void SetShadow(bool visible);

    Color GetColor() const { return color; }
    void SetColor(Color value);

    /// Every picture of the current parts has come.
    bool IsLoadComplete() const;
    bool IsChangingClothes() const { return static_cast<bool>(changeClothesDirect); }
    FaceType CurrentFace() const { return faceType; }
    /// The layer's picture component; empty for an absent layer.
    Handle<Extensions::CdnSpriteComponent> GetLayer(Layer layer) const;

    /// Releases everything; the view is not used afterwards.
    void Close();
    void OnDestroy() override;

private:
    void InitDefaultParts();
    void InitDefaultPartsFromTable(LookParts& target, PartsType part);
    void SetDefaultClothes();
    void SetNull();
    void SetParts(PartsType part, const LookParts* data);
    void SetSprite(Layer layer, const Ref<Engine::Sprite>& sprite, Position pos);
    void SetCdnSprite(Layer layer, const Ref<CdnSprite>& cdnSprite, Position pos, Vector3 scale);
    void SetLayerActive(Layer layer, bool active);
    /// Shows the layer when it gets a picture and hides it otherwise; the layer to fill, or nothing.
    Handle<Extensions::CdnSpriteComponent> ShowLayer(Layer layer, bool hasPicture);
    void UnloadCdnSprite();
    void StopChangeClothes();
    Ref<Engine::Sprite> DefaultSprite(DefaultImage image) const;
    Task ChangeClothesTask();
    Task ChangeFaceTask(float playTime, bool useInitBlink);

    static inline DefaultPartsReader defaultPartsReader = nullptr;

    Handle<RectTransform> contents;
    Handle<::Extension::Lumo3D::UI::SpritesComponent> defaultImages;
    List<Handle<Extensions::CdnSpriteComponent>> imageLayer;
    Handle<::Extension::Lumo3D::UI::IndexedImage> faceIndexedImage;
    Color color = Color::White();

    List<LookParts> parts;
    FaceType faceType = FaceType::None;
    LookParts defaultHair, defaultTop, defaultBottoms, defaultOnepiece;
    TaskHandle changeClothesDirect;
    TaskHandle changeFaceDirect;
};

}
