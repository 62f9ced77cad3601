/*
 * Declares the two views that share the cell info popup, both fed from the same
 * CellInfoPopViewData. The description view carries state between calls: the grade, the last gauge
 * status and the running upgrade effect. The detail view holds just its widgets and is repainted
 * as a whole by SetView.
 */
#pragma once

#include "engine/math/color.h"
#include "runtime/task.h"
#include "view/base/base_view.h"
#include "view/text/ui_locale.h"
#include "features/cells/screens/views/status_view.h"

namespace Engine {
class ClipPlayer;
class Shadow;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Pop::Content {
// A forward declaration is enough because the data is taken by reference; the source file includes
// the full type.
struct CellInfoPopViewData;
}

namespace Program::View::Content::CellInventory {

/// The upper half of the cell info popup: the picture, grade, family, name, description, level and copies gauge.
class CellDescriptionView : public BaseView {
    COMPONENT(CellDescriptionView, BaseView);

public:
    void OnCreate() override;
    void OnDestroy() override;
    void SetView(const Pop::Content::CellInfoPopViewData& data);
    void SetLevel(const UILocale::Data& levelData);
    /// The first status after SetView shows at once; later ones count the gauge over.
    void SetHasCount(int32_t count, int32_t needUpgradeCount, bool isNotFounded, bool isMaxLevel,
                     const UILocale::Data& hasData);
    // Leaves the grade, names and picture alone, so it fits only the cell last given to SetView.
    void Refresh(const UILocale::Data& levelData, int32_t count, int32_t needUpgradeCount, bool isNotFounded,
                 bool isMaxLevel, const UILocale::Data& hasData);
    void PlayUpgradeEffect();
    void ActiveFx();
    void DeactiveFx();
    // True from PlayUpgradeEffect until Direct clears the handle at its end.
    bool IsPlayingEffect() const { return static_cast<bool>(direct); }

private:
    Task Direct();

    Handle<Program::View::Extensions::CdnSpriteComponent> cellIcon;
    Handle<Engine::ClipPlayer> cellAnim;
    Handle<Extension::Lumo3D::UI::IndexedImage> gradeFrame;
    Handle<UILocale> gradeText;
    Handle<UILocale> familyText;
    Handle<UILocale> nameText;
    Handle<UILocale> descText;
    Handle<UILocale> levelText;
    List<Engine::Color> gradeColors;
    Handle<Engine::Shadow> gradeOutLine;
    // One effect for each grade, indexed by the grade's number; entries may be null.
    List<Handle<Engine::Node>> fxList;
    Handle<StatusView> statusView;
    // Set by SetView and read later by SetHasCount and ActiveFx, which take no grade of their own.
    Model::Domain::Type::CellGradeType gradeType = Model::Domain::Type::CellGradeType::Lv00;
    // The status last shown, from which the next gauge movement starts. Empty means that there is
    // nothing to move from.
    std::optional<StatusView::ViewData> statusViewData;
    TaskHandle direct;
};

/// The lower half of the cell info popup: HP and music bonus with the next level's gain, and the skill.
class CellDetailView : public BaseView {
    COMPONENT(CellDetailView, BaseView);

public:
    void SetView(const Pop::Content::CellInfoPopViewData& data);
    void SetHp(int32_t hp, int32_t nextHp);
    void SetMusicBonus(int32_t musicBonus, int32_t nextMusicBonus);
    void SetDetailSkill(Model::Domain::Type::FamilyType familyType, const UILocale::Data& skillNameData,
                        const UILocale::Data& skillDescData);
    // Shows or hides both gain texts without changing their content, so it works in either order
    // with SetHp and SetMusicBonus.
    void SetUpgradeStatus(bool upgradable);

private:
    Handle<Engine::Text> musicBonusText;
    Handle<Engine::Text> musicBonusUpgradeText;
    Handle<Engine::Text> hpText;
    Handle<Engine::Text> hpUpgradeText;
    Handle<Extension::Lumo3D::UI::IndexedImage> skillIcon;
    Handle<UILocale> skillNameText;
    Handle<UILocale> skillText;
};

}
