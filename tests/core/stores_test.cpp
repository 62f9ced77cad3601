/*
 * Checks the keyed model, the sequential model and the limited cache on their edges: duplicate
 * keys, calls after closing, failing callbacks, and eviction with or without references. The
 * models are reached through static calls, so their state is shared by type and must be opened
 * before use. The rows count their disposals, which shows what a store let go.
 */
#include <gmock/gmock.h>

#include "core/data/limit_dictionary.h"
#include "core/data/model.h"
#include "core/data/readable_list.h"
#include "core/data/sequential_model.h"

namespace {

struct Row : Object {
    Row(int64_t code, std::string name) : code(code), name(std::move(name)) {}
    std::string ToString() const override { return name; }
    void Dispose() { ++disposals; }

    int64_t code;
    std::string name;
    int disposals = 0;
};

using Rows = MVC::Model<int64_t, Row>;

int64_t CodeOf(const Ref<Row>& row) { return row->code; }

TEST(Model, ADuplicateKeyFailsAndKeepsTheRecordsBeforeIt) {
    const auto open = [] {
        // The null row is skipped and "b" fails on key 1, so "a" stays and "c" is never reached.
        Rows::Open(CodeOf, {MakeRef<Row>(1, "a"), nullptr, MakeRef<Row>(1, "b"), MakeRef<Row>(2, "c")});
    };
    EXPECT_THAT(open, testing::ThrowsMessage<MVC::ModelException>("METHOD:Model<Int64, Row>.Add, ARGS:b"));
    EXPECT_EQ(Rows::Count(), 1);
    Rows::Add(MakeRef<Row>(1, "forced"), true);
    EXPECT_EQ(Rows::Get(1)->name, "forced");

    MVC::ModelDisposer::CloseAll();
    // On a closed model Set is silently ignored, while Add throws, even though both would store a
    // row.
    Rows::Set(1, MakeRef<Row>(1, "ignored"));
    EXPECT_EQ(Rows::Count() + MVC::ModelDisposer::Count(), 0);
    EXPECT_THROW(Rows::Add(MakeRef<Row>(1, "closed")), MVC::ModelException);
}

TEST(Model, AFailingUpdateGoesToTheHandler) {
    auto failures = MakeRef<List<std::string>>();
    MVC::Config::SetExceptHandler(
        [failures](const MVC::ModelException& failure) { failures->Add(failure.Arguments()); });
    // Registering for an id from within that id's own update is the failure here. Update does not
    // throw; the handler receives its arguments, "5, null".
    Rows::RegistUpdateCallback(5, [] { Rows::RegistUpdateCallback(5, [] {}); });
    Rows::Update(5, nullptr);
    MVC::Config::SetExceptHandler(nullptr);

    EXPECT_EQ(*failures, List<std::string>{"5, null"});
    EXPECT_TRUE(Rows::UnregistUpdateCallbackAllById(5));
}

TEST(SequentialModel, FiltersSortsAndEmptiesItsCollectionsOnClose) {
    using Shelves = MVC::SequentialModel<Row>;
    auto rows = MakeRef<List<Ref<Row>>>(List{MakeRef<Row>(3, "c"), MakeRef<Row>(2, "b"), MakeRef<Row>(1, "a")});
    Shelves::Open(2);
    // Open(2) makes collections 0 and 1, so index 2 is out of range.
    EXPECT_THROW(Shelves::Setup(rows, 2), MVC::ModelException);
    Shelves::Setup(
        rows, 1, [](const Ref<Row>& row) { return row->code != 2; },
        [](const Ref<Row>& left, const Ref<Row>& right) { return left->code < right->code; });

    const auto shelf = Shelves::GetCollection(1);
    EXPECT_EQ(shelf->Values().Map(CodeOf), (List<int64_t>{1, 3}));
    Shelves::Close();
    // A collection still held by a caller is emptied too, so nobody keeps reading old rows.
    EXPECT_EQ(shelf->Count(), 0);
}

TEST(LimitDictionary, EvictsTheOldestEntryThatNobodyHolds) {
    struct Case {
        std::string held;
        bool force;
        char evicted;
    };
    // The cache holds three entries, and adding D pushes one out. Normally that is the oldest
    // without a reference: with A held it is B. If all are held, or if force is set, the oldest
    // goes regardless, which is A.
    for (const Case& test : {Case{"", false, 'A'}, {"A", false, 'B'}, {"ABC", false, 'A'}, {"A", true, 'A'}}) {
        Program::Core::LimitDictionary<char, Row> cache(3);
        OrderedMap<char, Ref<Row>> values;
        for (char key : {'A', 'B', 'C'}) values.Add(key, cache.Add(key, MakeRef<Row>(key, "")));
        // Reading an entry through the index operator takes a reference to it.
        for (char key : test.held) cache[key];
        cache.Add('D', MakeRef<Row>('D', ""), test.force);

        for (const auto& [key, value] : values) {
            EXPECT_EQ(value->disposals, key == test.evicted) << test.held << key;
            EXPECT_EQ(cache.CotainsKey(key), key != test.evicted) << test.held << key;
        }
    }
}

TEST(LimitDictionary, RemovesAnEntryOnlyWithItsLastReference) {
    Program::Core::LimitDictionary<char, Row> cache(3);
    const auto held = cache.Add('A', MakeRef<Row>(1, "")), unused = cache.Add('B', MakeRef<Row>(2, ""));
    cache.AddRef('A');
    cache.AddRef('A');
    // Drops B, which has no reference: Add itself takes none, so an entry counts as unused until
    // someone asks for it.
    cache.RemoveUnusedAll();
    EXPECT_FALSE(cache.Remove('A'));
    EXPECT_EQ(held->disposals, 0);
    // Two references need two removals, and only the second disposes of the row. A key that is
    // gone reports -100 as its count.
    EXPECT_TRUE(cache.Remove('A'));
    EXPECT_EQ(held->disposals + unused->disposals, 2);
    EXPECT_EQ(cache.RefCount('A'), -100);
}

}
