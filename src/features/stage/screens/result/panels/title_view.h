/*
 * Declares the title panel, which takes two localised texts through SetView and reveals them with
 * Play. IsPlay follows the clip itself, as the class keeps no task or flag of its own.
 */
#pragma once

#include "view/base/base_view.h"
#include "view/text/ui_locale.h"

namespace Engine {
class ClipPlayer;
}

namespace Program::View::Content::StoryResult {

/// The chapter and difficulty of the stage played.
class TitleView : public BaseView {
    COMPONENT(TitleView, BaseView);

public:
    struct ViewData {
        UILocale::Data LocaleChapter{true, 1, nullptr};
        UILocale::Data LocaleDifficult = UILocale::Data::Empty();
    };

    void OnCreate() override;
    void OnDestroy() override;
    void SetView(const ViewData& data);
    void Play();
    bool IsPlay() const;

private:
    Handle<Engine::ClipPlayer> anim;
    Handle<UILocale> textChapter;
    Handle<UILocale> textDifficult;
};

}
