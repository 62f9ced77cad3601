#pragma once

#include "widgets/managed_ui_component.h"

namespace Engine {
class Text;
}

namespace Extension::Lumo3D::UI {
class RectBox;
}

namespace Program::View::Extensions {

/// Sizes each text of a row or column to what it needs plus a margin, sizes itself to the sum, and has its box place
/// the pieces. Views call UpdateTextSize after they change the texts, and the `UseElem` flags when pieces come and go.
/// The totals add up along both axes, so a row sets `fixedHeight` when its height is to stay.
///
///     <DynamicTextSizer fixedHeight="true" rectBox="."><pair text="price" trans="price"/> ...</DynamicTextSizer>
class DynamicTextSizer : public ::Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(DynamicTextSizer, ::Extension::Lumo3D::UI::ManagedUIComponent);

public:
    struct TextPair {
        Handle<Engine::Text> text;
        Handle<RectTransform> trans;
        void Close() {
            text = nullptr;
            trans = nullptr;
        }
        STRUCT_FIELDS(Optional(text), trans);
    };

    void UpdateTextSize();

    bool FixedWidth() const { return fixedWidth; }
    bool FixedHeight() const { return fixedHeight; }
    const List<TextPair>& PairList() const { return pairList; }
    float MarginSpace() const { return marginSpace; }
    const List<bool>& UseElem() const { return useElem; }
    void SetUseElem(List<bool> value) { useElem = std::move(value); }
    const Handle<::Extension::Lumo3D::UI::RectBox>& GetRectBox() const { return rectBox; }

    void OnDestroy() override;

private:
    bool fixedWidth = false;
    bool fixedHeight = false;
    List<TextPair> pairList;
    float marginSpace = 1.5f;
    List<bool> useElem;
    Handle<::Extension::Lumo3D::UI::RectBox> rectBox;
};

/// Sizes a rectangle to one text plus a base size, along the chosen axes.
class ResizeByText : public ::Extension::Lumo3D::UI::ManagedUIComponent {
    COMPONENT(ResizeByText, ::Extension::Lumo3D::UI::ManagedUIComponent);

public:
    void UpdateSize();

private:
    Handle<Engine::Text> source;
    Handle<RectTransform> target;
    Vector2 baseSize;
    bool changeHorizontal = true;
    bool changeVertical = false;
};

}
