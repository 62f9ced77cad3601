#pragma once

#include <optional>
#include <set>

#include "engine/scene/node.h"

namespace Engine {
class Image;
}

namespace Program {

/// What a chapter map's template must look like. Artists build the templates by hand, so the map builder checks each
/// one before it uses it: a root of BG, STAGE, MISSION and CONTENT; a stage of a MISSION symbol and WAY pieces with a
/// FILL each; a mission of a NUMBER and a STAR of three FILLs; decorations whose first child is named "A:" and the
/// stages, counted from 0, during which the decoration shows.
class ChapterHierarchyChecker {
public:
    /// One decoration of a map, and the stages during which it shows.
    struct ContentPair {
        Handle<Engine::Node> Object;
        /// None in the editor's view.
        Handle<Engine::Image> Image;
        std::set<int32_t> NumberSet;
    };

    /// The decorations of a sound template, or none at the first fault. `msg` gets the message of the last check
    /// that ran, fault or success. A decoration whose stage list does not read as whole numbers throws
    /// FormatException.
    static std::optional<List<ContentPair>> Check(const Handle<Engine::Node>& root, std::string& msg);

    /// The stages of a decoration named "A:0,2". Throws FormatException unless every piece is a whole number.
    static std::set<int32_t> ReadNumberSet(std::string_view scriptName);

    static constexpr std::string_view ScriptPrefix = "A:";

    /// The fault messages, shared with the map editor, which reports every fault and goes on. Positions count from 1.
    struct Fault {
        static constexpr const char* RootCount = "ROOT의 자식 수가 4가 아닙니다.";
        static constexpr const char* NoBG = "ROOT의 1번째 자식이 BG가 아닙니다.";
        static constexpr const char* NoStage = "ROOT의 2번째 자식이 STAGE가 아닙니다.";
        static constexpr const char* NoMission = "ROOT의 3번째 자식이 MISSION이 아닙니다.";
        static constexpr const char* NoContent = "ROOT의 4번째 자식이 CONTENT이 아닙니다.";
        static constexpr const char* CountsDiffer = "STAGE와 MISSION의 자식 수가 다릅니다!";

        static std::string StageWithoutMission(int stage, const std::string& name);
        static std::string NotWay(int stage, const std::string& name, int piece, const std::string& pieceName);
        static std::string WayWithoutFill(int stage, const std::string& name, int piece, const std::string& pieceName);
        static std::string MissionWithoutNumber(int mission, const std::string& name);
        static std::string MissionWithoutStar(int mission, const std::string& name);
        static std::string StarWithoutChildren(int mission, const std::string& name);
        static std::string StarWithoutFill(int mission, const std::string& name, int star, const std::string& starName);
        static std::string StarCount(int mission, const std::string& name);
        static std::string ContentWithoutScript(int content, const std::string& name);
        static std::string ContentWithoutPrefix(int content, const std::string& name);
    };
};

}
