#pragma once

#include "view/base/base_view.h"

namespace Engine {
class Button;
class ClipPlayer;
class Outline;
class Text;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Content::Briefing {

/// One bonus mission: its icon, name and description, a cleared mark, and for a cell or clothes mission not yet
/// cleared either a "change" button or a mark that the condition already holds. The result screen shows the same slot
/// without the change button; a mission that its play met lights up there with `Play`.
class MissionSlotView : public BaseView {
    COMPONENT(MissionSlotView, BaseView);

public:
    enum class MissionType { Cell, Clothes, Others };
    enum class Event { Touch_ChangeCell, Touch_ChangeClothes };

    struct ViewData {
        int MissionType = -1;
        bool IsCleared = false;
        std::string NameText;
        std::string DetailText;
        bool IsClothesMission = false;
        bool IsSatisfiedClothesMission = false;
        bool IsCellMission = false;
        bool IsSatisfiedCellMission = false;
        bool IsNeedChange = false;
    };

    void SetView(const ViewData& data);
    /// The clear animation with its two sounds.
    void Play();
    bool IsPlaying() const;
    bool IsCleared() const { return isCleared; }
    MissionType GetMissionType() const { return missionType; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    Task PlaySounds();
    void ShowCleared(bool cleared);

    Handle<::Extension::Lumo3D::UI::IndexedImage> iconOn;
    Handle<::Extension::Lumo3D::UI::IndexedImage> iconOff;
    Handle<Engine::Node> checkMark;
    Handle<Engine::ClipPlayer> anim;
    Handle<RectTransform> rectTransName;
    Handle<Engine::Text> textName;
    Handle<Engine::Text> textDetail;
    Handle<Engine::Outline> nameTextOutline;
    int nameFontSizeOn = 62;
    int nameFontSizeOff = 52;
    Engine::Color nameOutlineColorOn = Engine::Color::Black().WithAlpha(0);
    Engine::Color nameOutlineColorOff = Engine::Color::Black().WithAlpha(0);
    Handle<Engine::Button> buttonChange;
    Handle<Engine::Node> completeChange;
    MissionType missionType = MissionType::Others;
    bool isCleared = false;
};

}
