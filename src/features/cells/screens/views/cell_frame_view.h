#pragma once

#include "content/cdn/cdn_object.h"
#include "content/domain/type/cell_types.h"
#include "content/domain/type/family_type.h"
#include "view/base/base_view.h"

namespace Engine {
class Button;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::Common {

/// The compact picture of a cell used in lists, results and profiles: picture, family, grade and level.
class CellFrameView : public BaseView {
    COMPONENT(CellFrameView, BaseView);

public:
    struct ViewData {
        Ref<Model::Service::Content::CdnHelper::CdnSprite> Icon;
        Model::Domain::Type::CellGradeType GradeType = Model::Domain::Type::CellGradeType::Lv00;
        Model::Domain::Type::FamilyType FamilyType = Model::Domain::Type::FamilyType::Normal;
        /// -1 shows no level.
        int32_t Level = -1;
    };

    /// None clears the frame.
    void SetView(const ViewData* data);

private:
    Handle<Program::View::Extensions::CdnSpriteComponent> icon;
    Handle<Extension::Lumo3D::UI::IndexedImage> familyIcon;
    Handle<Extension::Lumo3D::UI::IndexedImage> background;
    Handle<Extension::Lumo3D::UI::IndexedImage> gradeCircle;
    Handle<Engine::Text> textLevel;
};

/// A cell frame that can be touched.
class CellFrameButtonView : public BaseView {
    COMPONENT(CellFrameButtonView, BaseView);

public:
    enum class Event { Touch };

    void OnCreate() override;
    void SetView(const CellFrameView::ViewData* data) { frameView->SetView(data); }

private:
    Handle<Engine::Button> button;
    Handle<CellFrameView> frameView;
};

}
