#pragma once

#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class ClipPlayer;
}

namespace Extension::Lumo3D::UI {
class IndexedImage;
}

namespace Program::View::Content::StoryResult {

/// One bonus mission of the stage on the result screen: its icon, name and condition, and whether it was cleared
/// before; a mission cleared by this play lights up when the trophies come in.
// TODO(stage page): the briefing's mission slot, once it exists, in place of this one
class MissionSlotView : public BaseView {
    COMPONENT(MissionSlotView, BaseView);

public:
    struct ViewData {
        /// The icon's index; -1 shows none.
        int32_t MissionType = -1;
        bool IsCleared = false;
        std::string NameText;
        std::string DetailText;
        bool IsClothesMission = false;
        bool IsCellMission = false;
    };

    void OnDestroy() override;
    void SetView(const ViewData& data);
    /// The completion: the check lights up with its sound.
    void Play();
    bool IsPlaying() const;
    bool IsCleared() const { return isCleared; }

private:
    void ShowCleared(bool cleared);

    Handle<Extension::Lumo3D::UI::IndexedImage> icon;
    Handle<Engine::Text> textName;
    Handle<Engine::Text> textDetail;
    Handle<Engine::Node> checkMark;
    Handle<Engine::ClipPlayer> anim;
    bool isCleared = false;
};

}
