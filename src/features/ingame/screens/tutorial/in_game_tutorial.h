#pragma once

#include "play/session/data_manager.h"
#include "runtime/object.h"

namespace Engine {
class Node;
}

namespace Program::View::Tutorial {
class TutorialSequencer;
}

namespace Program::View {

class InGameView;

/// A lesson over the play screen before a first play starts: the guide's steps, and what the screen does at some of
/// them (the fever stage lights up in the first lesson; in the skills lesson the heart is lower and a cell fills it).
class InGameTutorial : public Object {
public:
    using TutorialCode = Program::InGame::TutorialCode;
    using Action = Delegate<void()>;

    /// Empty for a code that has no lesson.
    static std::string TemplatePath(TutorialCode code);

    /// False, with nothing made, when the code has no lesson or its template cannot be made: the intro plays
    /// instead. Otherwise `done` comes once its last step has passed, after the lesson is marked cleared.
    bool Open(TutorialCode code, const Handle<InGameView>& view, Ref<Program::InGame::DataManager> data, Action done);
    /// Stops the lesson and removes it, without calling back.
    void Close();
    /// The height of the play area, for the places that the steps point at.
    void SetPlayAreaHeight(float height);

    bool IsRunning() const;
    const Handle<Tutorial::TutorialSequencer>& Sequencer() const { return sequencer; }

private:
    void OnStep(int step);
    void OnDone();

    TutorialCode code = TutorialCode::CREATE_ACCOUNT;
    Handle<InGameView> view;
    Ref<Program::InGame::DataManager> data;
    Handle<Tutorial::TutorialSequencer> sequencer;
    Action done;
};

}
