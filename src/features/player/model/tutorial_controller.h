#pragma once

#include "content/domain/type/tutorial_code.h"
#include "runtime/list.h"

namespace Program::Model::Service::Content {

/// Which tutorials the signed-in player has gone through. The server keeps them as the account's bit set; a tutorial
/// counts as done here at once, and on the server once its call succeeds.
class TutorialController {
public:
    using TutorialCode = Domain::Type::TutorialCode;

    static constexpr const char* Tutorial1Path = "prefab/Content/Tutorial/Tutorial1";
    static constexpr const char* Tutorial2Path = "prefab/Content/Tutorial/Tutorial2";
    /// The gold that the lobby's upgrade guide hands over as a gift. A new account holds it from the start; the
    /// counters keep it back from the first box on, until the guide counts it up.
    static constexpr int32_t UpgradeGiftGold = 200;

    /// Once a run: a second call keeps the flags.
    static void Open();
    static void Close();
    static bool IsOpened() { return isOpened; }
    /// From the account's bit set; only once the player's own profile exists.
    static void UpdateAllStatus();
    /// Throws for a code outside the tutorials, or while closed.
    static bool IsCleared(TutorialCode code);
    static void SetCleared(TutorialCode code);
    static bool IsAllClear() { return isAllClear; }
    /// Those that a new account is led through first.
    static bool IsAllClearedForcedTutorials();

private:
    static void RefreshAllClear();
    static int Index(TutorialCode code);

    static inline bool isOpened = false;
    static inline bool isAllClear = false;
    [[clang::no_destroy]] static inline List<bool> statuses;
};

}
