#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/recycling_list.h"
#include "engine/ui/painter.h"

namespace {

using namespace Engine;

constexpr float Speed = 3000;
/// One way, the list covers 73 rows in this many frames.
constexpr int FramesOneWay = 240;

/// The gallery's list of songs with any number of rows, which scrolls to and fro about its middle.
class ScrollingList {
public:
    explicit ScrollingList(int rowCount) {
        const std::string xml =
            "<Canvas name='canvas' size='1080 1920'><Use template='gallery/pages/30_list'>"
            "<GalleryListPage rowCount='" +
            std::to_string(rowCount) + "'/></Use></Canvas>";
        root = Template::Parse(xml, "list benchmark")->Instantiate();
        list = root->GetComponentInChildren<RecyclingList>();
        list->ReloadData();
        list->SetScrollPosition((list->ScrollSize() - Speed * FramesOneWay / 60) / 2);
        ToAndFro();
    }

    /// The seconds that a frame took on average: all our own work, up to the GL calls.
    double ToAndFro() {
        root->SetActive(true);
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 2 * FramesOneWay; ++frame) {
            list->GetScrollView()->SetVelocity({0, frame < FramesOneWay ? Speed : -Speed});
            World::Step(1 / 60.0f, false);
            Painter::Paint();
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        root->SetActive(false);
        return took.count() / (2 * FramesOneWay);
    }

private:
    Handle<Node> root;
    Handle<RecyclingList> list;
};

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// The two lists take turns, so that whatever else the machine does weighs on both alike.
void ScrollingListFrame(benchmark::State& state) {
    ScrollingList few(100);
    ScrollingList many(10000);
    std::vector<double> fewSeconds, manySeconds;
    for (auto _ : state) {
        fewSeconds.push_back(few.ToAndFro());
        manySeconds.push_back(many.ToAndFro());
        state.SetIterationTime(manySeconds.back());
    }
    state.counters["against 100 rows"] = Median(manySeconds) / Median(fewSeconds);
    state.SetLabel("10,000 rows; budget 1.1 times the cost of 100");
    World::Close();
}

BENCHMARK(ScrollingListFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41);

}
