/*
 * Checks how script actions are read from records and written back to them. A record is an ordered
 * list of entries, each a text with an optional component: the state, a JSON header, the targets,
 * the JSON of the action's kind and, for buttons, one entry per button. The order carries the
 * meaning, because the header's target count decides where the kind's entry is found. Reading
 * cases build a record by hand through Read and pass it to Deserialize; writing cases call
 * Serialize on a bundle, and the last one feeds its output back in.
 */
#include <gmock/gmock.h>

#include "features/story/model/script/script_data.h"
#include "tests/support/engine_test.h"

namespace {

using namespace ScriptSequencer::Model::Data::Action;
using ScriptSequencer::Type::DataKey;

class ScriptRecords : public EngineTest {
protected:
    /// A record of one action of a state, with targets, read back into a fresh record of its kind.
    template <class T>
    Ref<T> Read(DataKey key, std::string header, std::string kind, std::vector<std::string> more = {}) {
        // The nodes give the entries something to point at: the state, the one target, and b for
        // whatever entries follow the kind.
        const auto bundle = Load<ManagedAssetBundle>(R"(<Node name="root"><Node name="state"/><Node name="a"/>
            <Node name="b"/><ManagedAssetBundle/></Node>)");
        ManagedAsset record;
        record.SetType(static_cast<int32_t>(key));
        // Appends an entry and fills it in place. A null node leaves the component empty, as the
        // header and the kind need.
        const auto add = [&](std::string value, const char* node) {
            record.AccessDatas().Add({});
            Handle<Engine::Component> component;
            if (node) component = bundle->GetNode()->Find(node)->GetTransform();
            record.AccessDatas().Last().Setup(std::move(value), component);
        };
        // One target entry is written whatever the header claims, so a header that counts five
        // targets runs past the end of the record.
        add("act", "state");
        add(std::move(header), nullptr);
        add("tg", "a");
        add(std::move(kind), nullptr);
        for (std::string& value : more) add(std::move(value), "b");
        auto data = MakeRef<T>();
        Handle<Engine::Node> parent;
        // A refused record gives null, which is what the refusal cases test for.
        if (!data->Deserialize(record, parent)) return nullptr;
        // The state's node is handed out through parent, taken from the component of the first
        // entry.
        EXPECT_EQ(parent->Name(), "state");
        return data;
    }
    // One target, index 3 and offset 1.5. The same "at" serves text, visibility and button records
    // alike, and all three are read, so the reader does not hold it against the kind.
    static constexpr const char* OneTarget = R"({"idx":3,"id":7,"ofs":1.5,"at":2,"tgc":1})";
};

TEST_F(ScriptRecords, MissingKeysReadAsZeroOrFalseNotAsDefaults) {
    const auto text = Read<SetTextData>(DataKey::Action_SetText, OneTarget, R"({"lk":5})");
    ASSERT_TRUE(text);
    // The kind's JSON has "lk" but no typing interval, so the interval becomes 0.
    EXPECT_EQ(text->TypingInterval, 0);
    EXPECT_EQ(text->Index, 3);
    EXPECT_EQ(text->Offset, 1.5f);
    EXPECT_EQ(text->Targets.Count(), 1);
    const auto visible = Read<SetVisibleData>(DataKey::Action_SetVisible, OneTarget, "{}");
    ASSERT_TRUE(visible);
    EXPECT_FALSE(visible->Visible);
    // Button headers are the exception: a missing key keeps the header's own default.
    const auto buttons = Read<ShowButtonsData>(DataKey::Action_ShowButton, OneTarget, R"({"hdc":1})",
                                               {R"({"lk":9,"other":1})"});
    ASSERT_TRUE(buttons);
    // "hdc" says how many button entries follow the kind, here one. Its unknown key "other" is
    // passed over without failing the record.
    ASSERT_EQ(buttons->Headers.Count(), 1);
    EXPECT_EQ(buttons->Headers[0]->JumpStateId, -1);
    EXPECT_EQ(buttons->Headers[0]->LocaleKey, 9);
}

TEST_F(ScriptRecords, BrokenRecordsAreRefused) {
    struct Case {
        const char* header;
        const char* kind;
    } cases[] = {
        {R"({"tgc":5})", "{}"},            // more targets than entries
        {R"({"tgc":0})", "{}"},            // a text needs a target
        {"not json", "{}"},                // a header that does not parse
        {OneTarget, "{"},                  // a kind that does not parse
    };
    for (const Case& c : cases) EXPECT_FALSE(Read<SetTextData>(DataKey::Action_SetText, c.header, c.kind)) << c.header;
    EXPECT_FALSE(Read<PlaySFXBuiltinData>(DataKey::Action_PlaySfxBuiltin, OneTarget, "{}"));  // "sfxs" is required
    // A button action needs at least one button, just as a text needs a target.
    EXPECT_FALSE(Read<ShowButtonsData>(DataKey::Action_ShowButton, OneTarget, R"({"hdc":0})"));
}

TEST_F(ScriptRecords, VectorsReadPartByPart) {
    // A part that is no number counts as 0 without shifting the others: in "0,abc,2" the 2 still
    // lands in z. Missing parts are 0 too, so "1" gives (1, 0, 0).
    const struct {
        const char* text;
        Engine::Vector3 value;
    } cases[] = {{"0,abc,2", {0, 0, 2}}, {"1", {1, 0, 0}}, {"1.5,-2,3", {1.5f, -2, 3}}, {"", {0, 0, 0}}};
    for (const auto& c : cases) {
        const Engine::Vector3 read = SetTransformData::ParseVector(c.text);
        EXPECT_EQ(read.x, c.value.x) << c.text;
        EXPECT_EQ(read.y, c.value.y) << c.text;
        EXPECT_EQ(read.z, c.value.z) << c.text;
    }
    // Whole numbers are written without a decimal point, so the text stays in the short form that
    // ParseVector reads.
    EXPECT_EQ(SetTransformData::VectorText({1.5f, 0, -2}), "1.5,0,-2");
}

TEST_F(ScriptRecords, ActionKindsAndRecordKindsMapBothWays) {
    // The distance between the two numberings is 20 up to action 5 and 21 from action 6 on,
    // because 26 belongs to no action. A plain addition would therefore map 6 to the wrong record
    // kind.
    const std::pair<int, int> pairs[] = {{0, 20}, {5, 25}, {6, 27}, {7, 28}, {8, 29}};
    for (const auto& [action, key] : pairs) {
        EXPECT_EQ(static_cast<int>(BaseActionData::ActionTypeToDataKey(static_cast<ActionType>(action))), key);
        EXPECT_EQ(static_cast<int>(BaseActionData::DataKeyToActionType(static_cast<DataKey>(key))), action);
    }
    EXPECT_EQ(BaseActionData::DataKeyToActionType(static_cast<DataKey>(26)), ActionType::Dirty);
    EXPECT_EQ(TakeLog("[BaseActionData : DataKeyToActionType] Has invalid data key. dataKey:26"), 1);
    // 9 lies past the highest action in the table above, and no object is made for it.
    EXPECT_EQ(BaseActionData::AllocAction(static_cast<ActionType>(9)), nullptr);
}

TEST_F(ScriptRecords, TheWriterStopsAtTheFirstFaultAndKeepsWhatItWrote) {
    const auto bundle = Load<ManagedAssetBundle>(R"(<Node name="root"><Node name="state"/><Node name="pick"/>
        <ManagedAssetBundle/></Node>)");
    const Handle<Engine::Node> state = bundle->GetNode()->Find("state");
    ShowButtonsData buttons;
    buttons.Targets.Add(state);
    // The good button comes first on purpose: the writer gets through the one with jump 2 and
    // fails at the one with -1.
    for (const int64_t jump : {2, -1}) {
        auto header = MakeRef<ShowButtonHeader>();
        header->JumpStateId = jump;
        header->PrimaryObject = bundle->GetNode()->Find("pick");
        buttons.Headers.Add(header);
    }
    std::string error;
    EXPECT_FALSE(buttons.Serialize(*bundle, state, error));
    EXPECT_EQ(error, "버튼의 점프 STATE 값 이 -1 입니다.");
    // A failed write does not take its record back, so a caller that gets false still finds the
    // begun record in the bundle.
    ASSERT_EQ(bundle->GetCount(), 1);
    // act, header, target, hdc, the first button.
    EXPECT_EQ(bundle->GetAsset(0)->GetCount(), 5);

    SetTextData typed;
    typed.Targets.Add(state);
    typed.PrintType = ScriptSequencer::Type::PrintType::Typing;
    typed.TypingInterval = 0;
    // An interval of 0 is refused when the text is to be typed. The new message replaces the one
    // left in error by the buttons.
    EXPECT_FALSE(typed.Serialize(*bundle, state, error));
    EXPECT_EQ(error, "타이핑 속도는 0 일 수 없습니다.");
}

TEST_F(ScriptRecords, WrittenRecordsReadBack) {
    const auto bundle = Load<ManagedAssetBundle>(R"(<Node name="root"><Node name="state"/><Node name="who"/>
        <ManagedAssetBundle/></Node>)");
    const Handle<Engine::Node> state = bundle->GetNode()->Find("state");
    ActionDataList group;
    // The move gets no offset of its own below, yet its record reads back 0.25: the group's offset
    // goes out with its actions.
    group.Offset = 0.25f;
    auto move = MakeRef<SetTransformData>();
    move->Targets.Add(bundle->GetNode()->Find("who"));
    move->Position = {10, -20, 0};
    move->Rotation = {0, 0, 45};
    group.Add(move);
    auto music = MakeRef<PlayBGMBuiltinData>();
    music->BgmPath = "NUVO_Story_01.a";
    group.Add(music);
    std::string error;
    ASSERT_TRUE(group.Serialize(*bundle, state, error)) << error;
    // One record for each action, the move at 0 and the music at 1.
    ASSERT_EQ(bundle->GetCount(), 2);
    SetTransformData readMove;
    Handle<Engine::Node> parent;
    ASSERT_TRUE(readMove.Deserialize(*bundle->GetAsset(0), parent));
    EXPECT_EQ(readMove.Offset, 0.25f);
    EXPECT_EQ(readMove.Position.y, -20);
    EXPECT_EQ(readMove.Rotation.z, 45);
    EXPECT_EQ(readMove.Targets[0]->Name(), "who");
    // No targets: the kind's entry follows the header at once.
    PlayBGMBuiltinData readMusic;
    ASSERT_TRUE(readMusic.Deserialize(*bundle->GetAsset(1), parent));
    EXPECT_EQ(readMusic.BgmPath, "NUVO_Story_01.a");
    // State, header and kind make three entries; the move's record has its target as a fourth.
    EXPECT_EQ(bundle->GetAsset(1)->GetCount(), 3);
}

}
