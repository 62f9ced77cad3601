#pragma once

#include "content/domain/type/family_type.h"
#include "engine/math/rect.h"
#include "play/session/data_manager.h"
#include "runtime/object.h"
#include "runtime/task.h"

namespace Engine {
class Node;
class RectTransform;
}

namespace Program::View::Tutorial {
class TutorialSequencer;
}

namespace Program::View {

class InGameView;

/// A lesson over the play screen before a first play starts: the guide's steps, and what the screen does at some of
/// them (the fever stage lights up in the first lesson; in the skills lesson the heart is lower and fills again beside
/// the first lane's cell; in the long notes' lesson a long note comes down a lane before the guide speaks of it).
class InGameTutorial : public Object {
public:
    using TutorialCode = Program::InGame::TutorialCode;
    using FamilyType = Model::Domain::Type::FamilyType;
    using Action = Delegate<void()>;

    /// Empty for a code that has no lesson.
    static std::string TemplatePath(TutorialCode code);
    /// The words of the skills lesson's step in which the heart fills again, beside the cut scene of the first lane's
    /// cell: that a health cell filled it only when that cell is one.
    static int64_t RefillMessage(FamilyType firstLane);
    /// Whether the long note of its lesson is there to be spoken of: wholly inside the lanes, on the screen.
    static bool StandsInLanes(const Engine::Rect& note, const Engine::Rect& lanes);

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
    /// The long note comes down from the top of the lanes at the song's speed, and the guide speaks once it stands.
    Task BringLongNote();

    TutorialCode code = TutorialCode::CREATE_ACCOUNT;
    Handle<InGameView> view;
    Ref<Program::InGame::DataManager> data;
    Handle<Tutorial::TutorialSequencer> sequencer;
    Handle<Engine::RectTransform> longNote;
    TaskHandle bringing;
    Action done;
};

}
