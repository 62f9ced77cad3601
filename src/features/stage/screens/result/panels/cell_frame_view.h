#pragma once

#include "content/domain/type/cell_types.h"
#include "content/domain/type/family_type.h"
#include "view/base/base_view.h"

namespace Engine {
class Image;
}

namespace Program::Model::Service::Content::CdnHelper {
class CdnSprite;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::View::Content::StoryResult {

/// A cell's round frame: its picture on a ring of its skill family's colour, with a dot per grade.
// TODO(cell screens): the collection's own cell frame, once it exists, in place of this one
class CellFrameView : public BaseView {
    COMPONENT(CellFrameView, BaseView);

public:
    struct ViewData {
        Ref<Model::Service::Content::CdnHelper::CdnSprite> Icon;
        Model::Domain::Type::CellGradeType GradeType = Model::Domain::Type::CellGradeType::Lv00;
        Model::Domain::Type::FamilyType FamilyType = Model::Domain::Type::FamilyType::Normal;
    };

    /// The ring of a family: pink health, gold score, teal convert, violet lucky, paper otherwise.
    static Engine::Color FamilyColor(Model::Domain::Type::FamilyType family);

    void OnDestroy() override;
    void SetView(const ViewData& data);

private:
    Handle<Extensions::CdnSpriteComponent> icon;
    Handle<Engine::Image> ring;
    List<Handle<Engine::Node>> gradeDots;
};

}
