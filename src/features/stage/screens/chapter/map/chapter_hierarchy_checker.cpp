/*
 * Checks a chapter map's node tree part by part, in a fixed order, and collects its decorations on
 * the way. Check tests the root and the names of its four children and leaves the insides of three
 * of them to one helper each. A helper returns the first fault's text or nothing, and Check turns
 * a fault into an empty result. The message is rewritten after each passed stage, so it also tells
 * how far the check got.
 */
#include "features/stage/screens/chapter/map/chapter_hierarchy_checker.h"

#include "engine/ui/image.h"
#include "runtime/format.h"
#include "runtime/text/parse_number.h"
#include "runtime/text/strings.h"

namespace Program {

using Engine::Node;
using Fault = ChapterHierarchyChecker::Fault;

// Also used for a stage with no children at all.
std::string Fault::StageWithoutMission(int stage, const std::string& name) {
    return Format("STAGE의 {0}번째 자식(\"{1}\")에는 MISSION이 존재하지 않습니다.", stage, name);
}
std::string Fault::NotWay(int stage, const std::string& name, int piece, const std::string& pieceName) {
    return Format("STAGE의 {0}번째 자식(\"{1}\")의 {2}번째 자식(\"{3}\")은 WAY가 아닙니다.", stage, name, piece, pieceName);
}
std::string Fault::WayWithoutFill(int stage, const std::string& name, int piece, const std::string& pieceName) {
    return Format("STAGE의 {0}번째 자식(\"{1}\")의 {2}번째 자식(\"{3}\")에는 Fill이 존재하지 않습니다.", stage, name, piece,
                  pieceName);
}
std::string Fault::MissionWithoutNumber(int mission, const std::string& name) {
    return Format("MISSION의 {0}번째 자식(\"{1}\")에는 NUMBER가 존재하지 않습니다.", mission, name);
}
std::string Fault::MissionWithoutStar(int mission, const std::string& name) {
    return Format("MISSION의 {0}번째 자식(\"{1}\")에는 STAR가 존재하지 않습니다.", mission, name);
}
std::string Fault::StarWithoutChildren(int mission, const std::string& name) {
    return Format("MISSION의 {0}번째 자식(\"{1}\")의 STAR에는 자식이 존재하지 않습니다.", mission, name);
}
// The first pair of values names the mission and the second the child of its STAR.
std::string Fault::StarWithoutFill(int mission, const std::string& name, int star, const std::string& starName) {
    return Format("MISSION의 {0}번째 자식(\"{1}\")의 {2}번째 자식(\"{3}\")에는 FILL이 없습니다.", mission, name, star, starName);
}
std::string Fault::StarCount(int mission, const std::string& name) {
    return Format("MISSION의 {0}번째 자식(\"{1}\")의 STAR의 자식이 3개가 아닙니다.", mission, name);
}
std::string Fault::ContentWithoutScript(int content, const std::string& name) {
    return Format("CONTENT의 {0}번째 자식(\"{1}\")에는 스크립트 객체가 존재하지 않습니다.", content, name);
}
std::string Fault::ContentWithoutPrefix(int content, const std::string& name) {
    return Format("CONTENT의 {0}번째 자식(\"{1}\")에는 A:가 이름에 포함되지 않습니다.", content, name);
}

// Expects a name that already starts with ScriptPrefix, as CheckContents makes sure; the prefix is
// cut off by length, without a look at it. "A:0,2" gives {0, 2}, and a repeated number is kept
// once.
std::set<int32_t> ChapterHierarchyChecker::ReadNumberSet(std::string_view scriptName) {
    std::set<int32_t> numbers;
    for (const std::string& piece : Split(scriptName.substr(ScriptPrefix.size()), ',')) {
        numbers.insert(ParseNumber<int32_t>(piece));
    }
    return numbers;
}

namespace {

// A null node counts as wrongly named, so callers need no test of their own.
bool IsNamed(const Handle<Node>& node, std::string_view name) { return node && node->Name() == name; }

/// The first fault of the stages, if any.
std::optional<std::string> CheckStages(const Handle<Node>& stages) {
    const List<Handle<Node>> children = stages->Children();
    for (int i = 0; i < children.Count(); ++i) {
        const Handle<Node>& stage = children[i];
        // The MISSION child may stand anywhere among the stage's children. Positions in the
        // messages count from 1, hence i + 1.
        if (stage->ChildCount() == 0 || !stage->Find("MISSION")) return Fault::StageWithoutMission(i + 1, stage->Name());
        const List<Handle<Node>> pieces = stage->Children();
        for (int j = 0; j < pieces.Count(); ++j) {
            const Handle<Node>& piece = pieces[j];
            // MISSION is skipped but still counted. In a stage of MISSION, WAY and a misnamed
            // third child, the fault reports piece 3.
            if (IsNamed(piece, "MISSION")) continue;
            if (!IsNamed(piece, "WAY")) return Fault::NotWay(i + 1, stage->Name(), j + 1, piece->Name());
            if (!piece->Find("FILL")) return Fault::WayWithoutFill(i + 1, stage->Name(), j + 1, piece->Name());
        }
    }
    return std::nullopt;
}

// Goes from the outside in: NUMBER, STAR, the STAR's children, then their FILLs. The emptiness
// tests come first so that a bare node gets its own message.
std::optional<std::string> CheckMissions(const Handle<Node>& missions) {
    const List<Handle<Node>> children = missions->Children();
    for (int i = 0; i < children.Count(); ++i) {
        const Handle<Node>& mission = children[i];
        if (mission->ChildCount() == 0 || !mission->Find("NUMBER")) {
            return Fault::MissionWithoutNumber(i + 1, mission->Name());
        }
        const Handle<Node> star = mission->Find("STAR");
        if (!star) return Fault::MissionWithoutStar(i + 1, mission->Name());
        if (star->ChildCount() == 0) return Fault::StarWithoutChildren(i + 1, mission->Name());
        const List<Handle<Node>> fills = star->Children();
        for (int j = 0; j < fills.Count(); ++j) {
            if (!fills[j]->Find("FILL")) return Fault::StarWithoutFill(i + 1, mission->Name(), j + 1, fills[j]->Name());
        }
        // The count is tested after the FILLs, so a STAR of four children with one FILL missing is
        // reported for the FILL and not for the count.
        if (fills.Count() != 3) return Fault::StarCount(i + 1, mission->Name());
    }
    return std::nullopt;
}

// Adds to `found` while it walks, so after a fault the list holds the decorations before the
// faulty one; Check drops it in that case.
std::optional<std::string> CheckContents(const Handle<Node>& contents, List<ChapterHierarchyChecker::ContentPair>& found) {
    const List<Handle<Node>> children = contents->Children();
    for (int i = 0; i < children.Count(); ++i) {
        const Handle<Node>& content = children[i];
        if (content->ChildCount() == 0) return Fault::ContentWithoutScript(i + 1, content->Name());
        // The stage list is the name of the first child, not of the decoration itself. The child
        // test above has to come first, since there may be no child 0.
        const std::string& script = content->Child(0)->Name();
        if (!script.starts_with(ChapterHierarchyChecker::ScriptPrefix)) {
            return Fault::ContentWithoutPrefix(i + 1, content->Name());
        }
        // A malformed number throws out of here and through Check, and the message then still
        // reports the success of the MISSION part.
        found.Add({content, content->GetComponent<Engine::Image>(), ChapterHierarchyChecker::ReadNumberSet(script)});
    }
    return std::nullopt;
}

}

std::optional<List<ChapterHierarchyChecker::ContentPair>> ChapterHierarchyChecker::Check(const Handle<Node>& root,
                                                                                         std::string& msg) {
    // Returning std::nullopt from here lets each failing check set the message and leave in one
    // statement.
    const auto fail = [&msg](std::string fault) {
        msg = std::move(fault);
        return std::nullopt;
    };
    // Exactly four children are required, which is what makes the Child(0) to Child(3) calls below
    // valid.
    if (!root || root->ChildCount() != 4) return fail(Fault::RootCount);
    msg = "PREV 체크 정상 종료";
    if (!IsNamed(root->Child(0), "BG")) return fail(Fault::NoBG);
    msg = "BG 체크 정상 종료";

    const Handle<Node> stages = root->Child(1);
    if (!IsNamed(stages, "STAGE")) return fail(Fault::NoStage);
    if (auto fault = CheckStages(stages)) return fail(*std::move(fault));
    msg = "STAGE 체크 정상 종료";

    const Handle<Node> missions = root->Child(2);
    if (!IsNamed(missions, "MISSION")) return fail(Fault::NoMission);
    if (auto fault = CheckMissions(missions)) return fail(*std::move(fault));
    msg = "MISSION 체크 정상 종료";

    const Handle<Node> contents = root->Child(3);
    if (!IsNamed(contents, "CONTENT")) return fail(Fault::NoContent);
    // Filled by CheckContents and returned only when the last comparison passes as well.
    List<ContentPair> found;
    if (auto fault = CheckContents(contents, found)) return fail(*std::move(fault));
    msg = "CONTENT 체크 정상 종료";

    // Needs both parts, so it runs after each has passed alone. Five sound stages with four sound
    // missions fail only here; two empty parts pass, as 0 equals 0.
    if (stages->ChildCount() != missions->ChildCount()) return fail(Fault::CountsDiffer);
    msg = "모든 체크 정상 종료";
    return found;
}

}
