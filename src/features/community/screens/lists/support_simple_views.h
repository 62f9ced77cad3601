#pragma once

#include <optional>

#include "runtime/time/clock.h"
#include "view/base/base_view.h"
#include "widgets/common/character/character_nuvo_view.h"

namespace Engine {
class Image;
class Sprite;
class Text;
}

namespace Extension::Lumo3D::UI {
class CheckButtonGroup;
}

/// Plain views of the support board's pieces, each as tall as its `Height`. They draw what a template gives them; the
/// board itself is made of the contents views of `support_list_view.h`.
namespace Program::View::Content::Community::SupportList {

/// The three activity kings side by side.
class ActKingView : public BaseView {
    COMPONENT(ActKingView, BaseView);

public:
    static constexpr float Height = 550;

    struct NuvoView {
        Handle<Engine::Node> go;
        Handle<Character::CharacterNuvoView> nuvo;
        Handle<Engine::Text> nameText;
        Handle<Engine::Text> pointText;
        STRUCT_FIELDS(go, nuvo, nameText, pointText);
    };
    struct NuvoData : Object {
        /// None: the default outfit.
        std::optional<Character::CharacterNuvoView::LookData> lookData;
        std::string name;
        int32_t point = 0;
    };
    struct Data : Object {
        Ref<NuvoData> gamingKing, sharingKing, societyKing;

        /// Lets go of the looks and the kings.
        void Close();
    };

    /// None hides the view; an absent king hides that king's place.
    void SetView(const Ref<Data>& data);

private:
    List<NuvoView> nuvoViews;
};

/// A two-way choice whose first button is on at the start.
class ActTitleView : public BaseView {
    COMPONENT(ActTitleView, BaseView);

public:
    static constexpr float Height = 300;
    /// Raised with the index of the button chosen.
    enum class Event { onValueChanged };

    void OnCreate() override;
    void OnDestroy() override;

private:
    Handle<Extension::Lumo3D::UI::CheckButtonGroup> checkButtonGroup;
};

/// A member's grade, name and points by kind.
class MemberView : public BaseView {
    COMPONENT(MemberView, BaseView);

public:
    static constexpr float Height = 150;

    struct Data : Object {
        Ref<Engine::Sprite> rankSprite;
        std::string name;
        std::string grade;
        int32_t gamingPoint = 0, sharingPoint = 0, societyPoint = 0;

        void Close() { rankSprite = nullptr; }
    };

    /// None hides the view.
    void SetView(const Ref<Data>& data);

private:
    Handle<Engine::Image> rankImage;
    Handle<Engine::Text> nameText;
    Handle<Engine::Text> gradeText;
    Handle<Engine::Text> gamingValueText;
    Handle<Engine::Text> sharingValueText;
    Handle<Engine::Text> societyValueText;
};

/// One activity: its icon, when, what and the points it brought.
class MyActHistoryView : public BaseView {
    COMPONENT(MyActHistoryView, BaseView);

public:
    static constexpr float Height = 110;

    struct Data : Object {
        Ref<Engine::Sprite> actSprite;
        /// The device's local time.
        DateTime day = Clock::LocalNow();
        std::string actionMsg;
        int32_t addPoint = 0;

        void Close() { actSprite = nullptr; }
    };

    /// None hides the view. The day reads against the device's local time now.
    void SetView(const Ref<Data>& data);

private:
    Handle<Engine::Image> actIconImage;
    Handle<Engine::Text> dayText;
    Handle<Engine::Text> nameText;
    Handle<Engine::Text> addPointText;
};

}
