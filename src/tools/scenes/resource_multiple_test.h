#pragma once

#include <array>

#include "runtime/list.h"
#include "runtime/task.h"
#include "view/base/base_view.h"

namespace Engine {
class Button;
class InputField;
class RectTransform;
}

namespace Extension::Lumo3D::UI {
class CheckButton;
}

namespace Program::Model::Service::Content::CdnHelper {
class CdnSprite;
}

namespace Program::View::Extensions {
class CdnSpriteComponent;
}

namespace Program::Test {

/// Six configured test pictures side by side, each slot switched on or off, at a size and scale typed in: it shows how
/// the picture loader copes with several downloads at once.
class ResourceMultipleTest : public View::BaseView {
    COMPONENT(ResourceMultipleTest, View::BaseView);

public:
    static constexpr int SlotCount = 6;

    /// Loads the content and the pictures again; a load still running is dropped.
    void Play();
    /// Sizes the slots, shows the pictures of the slots switched on, and fits the scrolled area to them.
    void Set();

    float X() const { return x; }
    float Y() const { return y; }
    float Scale() const { return scale; }
    bool IsActive(int slot) const { return actives[slot]; }
    bool IsLoading() const { return static_cast<bool>(direct); }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    Task Begin();
    Task Function();
    Task AssetLoad();
    void ReadNumber(const Handle<Engine::InputField>& field, float& value, bool whole);

    Handle<Engine::InputField> xField;
    Handle<Engine::InputField> yField;
    Handle<Engine::InputField> scaleField;
    List<Handle<Extension::Lumo3D::UI::CheckButton>> activeBtns;
    Handle<Engine::Button> reloadBtn;
    Handle<Engine::RectTransform> content;
    List<Handle<View::Extensions::CdnSpriteComponent>> cdnSprites;
    List<Handle<Engine::RectTransform>> rectTransforms;
    TaskHandle direct;
    TaskHandle beginning;
    float x = 100;
    float y = 100;
    float scale = 1;
    std::array<bool, SlotCount> actives{true, true, true, true, true, true};
    List<Ref<Model::Service::Content::CdnHelper::CdnSprite>> sprites;
};

}
