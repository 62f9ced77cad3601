#pragma once

#include <filesystem>

namespace Program::Server {

/// The limits that the stand-in keeps to, from the same common configuration as the client's. A key that the sheet
/// lacks keeps its default here.
struct GameRules {
    int32_t minNicknameLength = 2;
    int32_t maxNicknameLength = 10;
    int32_t maxCommentLength = 45;

    /// From the shipped copy of the common configuration in the content tree. Without one, the defaults.
    static GameRules Read(const std::filesystem::path& contentFolder);
};

}
