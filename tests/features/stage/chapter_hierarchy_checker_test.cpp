/*
 * Gives the chapter map checker a sound map built from XML and then broken variants of it, and
 * compares the message that each leaves. The root's children have to be BG, STAGE, MISSION and
 * CONTENT in that order, and the first fault found ends the check. A fault in the structure gives
 * an empty result and a message, while a stage list that cannot be read throws a FormatException.
 */
#include <functional>

#include "engine/ui/image.h"
#include "features/stage/screens/chapter/map/chapter_hierarchy_checker.h"
#include "runtime/exception.h"
#include "runtime/format.h"
#include "tests/support/engine_test.h"

namespace Program {
namespace {

using Engine::Node;

/// A sound map of `stages` stages and `missions` missions: each stage a symbol and two path pieces, each mission a
/// number and three stars, and two decorations.
std::string MapXml(int stages, int missions) {
    // MISSION is used twice, as the symbol inside a stage and as a child of the root, so nodes are
    // looked up by their path and not by name alone.
    std::string xml = R"(<Node name="map"><Node name="BG"/><Node name="STAGE">)";
    for (int i = 1; i <= stages; ++i) {
        xml += Format(R"(<Node name="s{0}"><Node name="MISSION"/><Node name="WAY"><Node name="FILL"/></Node>)"
                      R"(<Node name="WAY"><Node name="FILL"/></Node></Node>)", i);
    }
    xml += R"(</Node><Node name="MISSION">)";
    for (int i = 1; i <= missions; ++i) {
        xml += Format(R"(<Node name="m{0}"><Node name="NUMBER"/><Node name="STAR">)"
                      R"(<Node name="a"><Node name="FILL"/></Node><Node name="b"><Node name="FILL"/></Node>)"
                      R"(<Node name="c"><Node name="FILL"/></Node></Node></Node>)", i);
    }
    // The stages of a decoration are written in the name of its child: A:1,3 reads as 1 and 3, and
    // A:0 as 0. One decoration is an image and the other a plain node, to cover both kinds.
    return xml + R"(</Node><Node name="CONTENT"><Image name="tree"><Node name="A:1,3"/></Image>)"
                 R"(<Node name="cloud"><Node name="A:0"/></Node></Node></Node>)";
}

class ChapterHierarchyCheckerTest : public EngineTest {
protected:
    // The defaults are equal because a map with differing counts fails even when all its parts are
    // sound.
    Handle<Node> Map(int stages = 3, int missions = 3) { return Load(MapXml(stages, missions)); }

    // Where siblings share a name, the path reaches the first of them: STAGE/s1/WAY is the second
    // child of s1. The other path piece is therefore reached by Child(2).
    static void Rename(const Handle<Node>& root, std::string_view path, std::string name) {
        root->Find(path)->SetName(std::move(name));
    }
    // An empty parent takes the node out of the tree, so the old parent has one child fewer.
    static void Detach(const Handle<Node>& root, std::string_view path) { root->Find(path)->SetParent({}); }
};

TEST_F(ChapterHierarchyCheckerTest, ASoundMapPassesEveryStepAndGivesItsDecorationsWithTheirStages) {
    const Handle<Node> root = Map();
    std::string msg;
    const auto contents = ChapterHierarchyChecker::Check(root, msg);
    ASSERT_TRUE(contents);
    EXPECT_EQ(msg, "모든 체크 정상 종료");
    ASSERT_EQ(contents->Count(), 2);
    // The results follow the order of the children of CONTENT, so the tree comes first.
    EXPECT_EQ((*contents)[0].Object, root->Find("CONTENT/tree"));
    EXPECT_EQ((*contents)[0].Image, root->Find("CONTENT/tree")->GetComponent<Engine::Image>());
    EXPECT_EQ((*contents)[0].NumberSet, (std::set<int32_t>{1, 3}));
    // A decoration without an Image component is accepted, and its Image is left empty.
    EXPECT_FALSE((*contents)[1].Image);
    EXPECT_EQ((*contents)[1].NumberSet, (std::set<int32_t>{0}));
}

TEST_F(ChapterHierarchyCheckerTest, EachFaultStopsTheCheckWithItsMessage) {
    using Change = std::function<void(const Handle<Node>&)>;
    // The messages count children from 1 while Child counts from 0, so Child(2) of s3 is reported
    // as its third child.
    const struct {
        const char* fault;
        Change change;
        const char* message;
    } cases[] = {
        {"three children", [](auto& root) { Detach(root, "CONTENT"); }, "ROOT의 자식 수가 4가 아닙니다."},
        {"no BG", [](auto& root) { Rename(root, "BG", "SKY"); }, "ROOT의 1번째 자식이 BG가 아닙니다."},
        {"no STAGE", [](auto& root) { Rename(root, "STAGE", "STAGES"); }, "ROOT의 2번째 자식이 STAGE가 아닙니다."},
        {"a stage without its symbol", [](auto& root) { Rename(root, "STAGE/s2/MISSION", "SYMBOL"); },
         "STAGE의 2번째 자식(\"s2\")에는 MISSION이 존재하지 않습니다."},
        {"an empty stage",
         [](auto& root) {
             for (const Handle<Node>& part : root->Find("STAGE/s1")->Children()) part->SetParent({});
         },
         "STAGE의 1번째 자식(\"s1\")에는 MISSION이 존재하지 않습니다."},
        {"a piece that is no path", [](auto& root) { root->Find("STAGE/s3")->Child(2)->SetName("ROAD"); },
         "STAGE의 3번째 자식(\"s3\")의 3번째 자식(\"ROAD\")은 WAY가 아닙니다."},
        {"a path without its fill", [](auto& root) { Rename(root, "STAGE/s1/WAY/FILL", "LINE"); },
         "STAGE의 1번째 자식(\"s1\")의 2번째 자식(\"WAY\")에는 Fill이 존재하지 않습니다."},
        // Pieces are taken in order: the unfilled path comes before the misnamed one.
        {"an unfilled path before a misnamed piece",
         [](auto& root) {
             Rename(root, "STAGE/s2/WAY/FILL", "LINE");
             root->Find("STAGE/s2")->Child(2)->SetName("ROAD");
         },
         "STAGE의 2번째 자식(\"s2\")의 2번째 자식(\"WAY\")에는 Fill이 존재하지 않습니다."},
        {"no MISSION", [](auto& root) { Rename(root, "MISSION", "MISSIONS"); }, "ROOT의 3번째 자식이 MISSION이 아닙니다."},
        {"a mission without its number", [](auto& root) { Rename(root, "MISSION/m2/NUMBER", "TEXT"); },
         "MISSION의 2번째 자식(\"m2\")에는 NUMBER가 존재하지 않습니다."},
        {"a mission without stars", [](auto& root) { Rename(root, "MISSION/m3/STAR", "STARS"); },
         "MISSION의 3번째 자식(\"m3\")에는 STAR가 존재하지 않습니다."},
        {"an empty star row",
         [](auto& root) {
             for (const Handle<Node>& star : root->Find("MISSION/m1/STAR")->Children()) star->SetParent({});
         },
         "MISSION의 1번째 자식(\"m1\")의 STAR에는 자식이 존재하지 않습니다."},
        {"two stars", [](auto& root) { Detach(root, "MISSION/m2/STAR/c"); },
         "MISSION의 2번째 자식(\"m2\")의 STAR의 자식이 3개가 아닙니다."},
        // Every star is looked at for its fill before the stars are counted.
        {"two stars, the second unfilled",
         [](auto& root) {
             Detach(root, "MISSION/m2/STAR/c");
             Rename(root, "MISSION/m2/STAR/b/FILL", "EMPTY");
         },
         "MISSION의 2번째 자식(\"m2\")의 2번째 자식(\"b\")에는 FILL이 없습니다."},
        {"no CONTENT", [](auto& root) { Rename(root, "CONTENT", "DECO"); }, "ROOT의 4번째 자식이 CONTENT이 아닙니다."},
        {"a decoration without its script", [](auto& root) { Detach(root, "CONTENT/cloud/A:0"); },
         "CONTENT의 2번째 자식(\"cloud\")에는 스크립트 객체가 존재하지 않습니다."},
        {"a script of another prefix", [](auto& root) { Rename(root, "CONTENT/tree/A:1,3", "X:1,3"); },
         "CONTENT의 1번째 자식(\"tree\")에는 A:가 이름에 포함되지 않습니다."},
    };
    for (const auto& [fault, change, message] : cases) {
        // A change alters the map in place, so each case starts from a new sound one and destroys
        // it at the end.
        const Handle<Node> root = Map();
        change(root);
        std::string msg;
        EXPECT_FALSE(ChapterHierarchyChecker::Check(root, msg)) << fault;
        EXPECT_EQ(msg, message) << fault;
        root->DestroyNow();
    }
}

TEST_F(ChapterHierarchyCheckerTest, MoreStagesThanMissionsFailOnlyAtTheLastStep) {
    std::string msg;
    // Each of the 5 stages and 4 missions is sound by itself, so only the comparison of the two
    // counts can fail.
    EXPECT_FALSE(ChapterHierarchyChecker::Check(Map(5, 4), msg));
    EXPECT_EQ(msg, "STAGE와 MISSION의 자식 수가 다릅니다!");
}

TEST_F(ChapterHierarchyCheckerTest, AStageListThatDoesNotReadAsWholeNumbersThrows) {
    // The texts keep the prefix A:, so that the fault lies in the numbers alone: none given, a
    // letter, a fraction, and an empty place between two commas.
    for (const char* script : {"A:", "A:1,x", "A:1.5", "A:1,,2"}) {
        const Handle<Node> root = Map();
        Rename(root, "CONTENT/tree/A:1,3", script);
        std::string msg;
        EXPECT_THROW(ChapterHierarchyChecker::Check(root, msg), FormatException) << script;
        root->DestroyNow();
    }
    // The result is a set: 4,0,4 keeps the 4 once, and the order of the text does not matter.
    EXPECT_EQ(ChapterHierarchyChecker::ReadNumberSet("A:4,0,4"), (std::set<int32_t>{0, 4}));
}

}
}
