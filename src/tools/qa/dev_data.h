#pragma once

#include <array>
#include <optional>

#include "content/domain/type/tutorial_code.h"
#include "net/sign_in/auth_provider_file.h"
#include "play/chart/note.h"
#include "runtime/object.h"

namespace Program::Dev::Console::Contents {

/// What a developer console opens and closes.
class IData {
public:
    virtual ~IData() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

// Outside DevData, so that their defaults are known where DevData holds them.
namespace DevDataDetail {

struct InGame {
    bool autoPlay = false;
    bool buttonTouch = false;
    /// The judgement at which automatic play takes a note.
    Program::InGame::NoteJudgeType autoJudge = Program::InGame::NoteJudgeType::Perfect;
    std::array<float, 4> skillProb{};
};
struct InGameTutorialData {
    bool set = false;
    Model::Domain::Type::TutorialCode code = Model::Domain::Type::TutorialCode::RADADUDIR_COMPLETE;
};
struct TimeScaleData {
    bool ingameOnly = false;
    float timeScale = 1.0f;
};

}

/// The settings that a developer console applies to play. Nothing is stored: they last until the next Open or Close.
class DevData : public Object, public IData {
public:
    using InGame = DevDataDetail::InGame;
    using InGameTutorialData = DevDataDetail::InGameTutorialData;
    using TimeScaleData = DevDataDetail::TimeScaleData;

    /// The one opened last, until any Close.
    static Ref<DevData> Instance() { return instance; }

    /// Becomes the instance, with every setting at its default.
    void Open() override;
    /// Clears the instance, whichever object it is, and this object's settings and login.
    void Close() override;

    Ref<Model::Service::AuthProviderData> authData;
    std::optional<InGame> inGame;
    std::optional<InGameTutorialData> inGameTutorialData;
    std::optional<TimeScaleData> timeScaleData;

private:
    static inline Ref<DevData> instance;
};

}
