#pragma once

#include <filesystem>
#include <memory>

namespace Program::Server {

/// The limits that the stand-in keeps to, from the same common configuration as the client's. A key that the sheet
/// lacks keeps its default here.
struct GameRules {
    int32_t minNicknameLength = 2;
    int32_t maxNicknameLength = 10;
    int32_t maxCommentLength = 45;

    /// The story stages, which the stage calls judge by.
    std::shared_ptr<const class StageBook> stages;

    /// From the shipped copy of the common configuration in the content tree. Without one, the defaults.
    static GameRules Read(const std::filesystem::path& contentFolder);
};

}
