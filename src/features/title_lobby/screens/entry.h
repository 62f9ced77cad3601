#pragma once

#include "core/pages/contents_present.h"
#include "view/base/present_view.h"

namespace Engine {
class ClipPlayer;
}

namespace Program::View {

/// The logo, played once.
class EntryView : public PresentView {
    COMPONENT(EntryView, PresentView);

public:
    const Handle<Engine::ClipPlayer>& Anim() const { return anim; }

private:
    Handle<Engine::ClipPlayer> anim;
};

}

namespace Program::Presents {

/// The first page: it plays the logo and starts the network check, then fades to the title without waiting for it.
class Entry : public Core::ContentsPresent<View::EntryView> {
public:
    enum class State { Wait = 1, Next = 2 };

protected:
    void OnOpen(const Any& openArg) override;

private:
    void SetStateWait();
    void SetStateNext();
    Task CheckPlayingCI();
};

}
