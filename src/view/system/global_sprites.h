#pragma once

#include "runtime/any.h"
#include "widgets/toolkit/indexed/indexed_image.h"

namespace Program::View {

/// The shared sets of pictures that screens pick from by index.
enum class GlobalSpritesType {
    None = -1,
    BonusMissionIcons_On, BonusMissionIcons_Off, Cell_StickerFamilyType, CellCard_GradeFrame, CellCard_FamilyType,
    CellCard_EffectLine, Cell_LevelFrame, Cell_Gauge, Harmony_CellLine, Harmony_CellFrame, Harmony_Frame, FamilyType,
    BG_Ribbon, Stage_RewardFrame, Stage_OutLine, Cell_GaugeEffect, CellCard_BackEffect_Epic,
    CellCard_BackEffect_Legend, CellCard_FrontEffect_Legen, Rank_OutLine, Rank_Disk, Rank_Grade, Rank_State,
    Currenty_Icons, Community_TendencyType_Icons, Community_OpenType_Icons, Community_RankFrame, Community_GradeIcon,
    PackageIcon, CurrencyEffect,
};

using Extension::Lumo3D::UI::SpritesComponent;

/// The root of "prefab/GlobalSprites": its sets by type.
class GlobalSpritesRepository : public Engine::Component {
    COMPONENT(GlobalSpritesRepository, Engine::Component);

public:
    struct Data {
        GlobalSpritesType type = GlobalSpritesType::None;
        Handle<SpritesComponent> sprites;
        STRUCT_FIELDS(type, sprites);
    };

    const List<Data>& Datas() const { return datas; }
    /// Forgets the sets and destroys the template's copy.
    void Close();

private:
    List<Data> datas;
};

/// Loads the shared sets when a screen first asks for one. A reset of the game closes them, and so does the story
/// page, whose scenes need the memory; the next request loads them again.
class GlobalSprites {
public:
    static bool IsOpened();
    static void Open();
    /// Places a copy of the template beside the overlays. Empty without them or without the template.
    static Handle<GlobalSpritesRepository> Create();
    static void Close();
    static void Reset(const List<Any>& param);
    /// Empty when the type has no set.
    static Handle<SpritesComponent> GetSpritesComponent(GlobalSpritesType type);
};

/// An image that shows the picture at its index of a shared set, or of its own list when it names no set.
class IndexedGlobalImage : public Extension::Lumo3D::UI::IndexedImage {
    COMPONENT(IndexedGlobalImage, Extension::Lumo3D::UI::IndexedImage);

public:
    GlobalSpritesType GetGlobalSpritesType() const { return type; }
    /// Switches between shared sets; an image that had no set when it was made keeps its own list.
    void SetChangeGlobalSprites(GlobalSpritesType value);
    int Count() const override;

    void OnCreate() override;

protected:
    void OnApply() override;
    void OnDestroyed() override;

private:
    enum class Source { Nothing, Own, Global };

    void ApplyGlobal();

    GlobalSpritesType type = GlobalSpritesType::None;
    Source onApplyFunc = Source::Nothing;
};

}
