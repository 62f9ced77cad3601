#include "engine/render/pictures_ahead.h"

#include <algorithm>
#include <map>
#include <set>
#include <thread>

#include "engine/assets/node_plan.h"
#include "engine/render/atlas.h"
#include "engine/render/drawn_ahead.h"
#include "engine/render/fenced_drawing.h"
#include "engine/render/sprite.h"
#include "engine/scene/world.h"
#include "runtime/system/thread_pool.h"
#include "runtime/text/strings.h"

namespace Engine {

namespace {

/// One file's drawing, shared with the worker that makes it.
class Drawing {
public:
    explicit Drawing(ResourceFile svg) : svg(std::move(svg)) {}

    /// Whoever comes first draws it; a later caller finds it taken and leaves it. Tells whether this call drew it.
    bool DrawUnlessTaken() {
        return ahead.DrawUnlessTaken([this] {
            Drawn drawn;
            try {
                drawn.width = Atlas::Width(svg);
                drawn.pixels = Atlas::DrawPixels(svg, drawn.width);
            } catch (const std::exception&) {
                // The frame that asks for it draws it again, and reports what is wrong with it there.
                drawn = {};
            }
            return drawn;
        });
    }

    /// Done, with no pixels, unless someone has begun on it: whoever takes it then draws it.
    void GiveUp() { ahead.GiveUp(); }
    bool IsDrawn() const { return ahead.IsDrawn(); }

    /// Main thread: the pixels, drawn here if no worker has begun on them. Once only.
    PixelBuffer Take(int wantedWidth) {
        DrawUnlessTaken();
        Drawn drawn = ahead.Wait();
        return drawn.width == wantedWidth ? std::move(drawn.pixels) : PixelBuffer{};
    }

    const ResourceFile svg;

private:
    struct Drawn {
        int width = 0;
        PixelBuffer pixels;
    };

    DrawnAhead<Drawn> ahead;
};

/// The drawings that a batch still holds, by their text.
std::map<std::string, std::weak_ptr<Drawing>, std::less<>>& Started() {
    static auto& started = *new std::map<std::string, std::weak_ptr<Drawing>, std::less<>>;
    return started;
}

/// Null until the first picture is drawn ahead.
JobGroup* madeJobs = nullptr;

JobGroup& Jobs() {
    // The frame that builds a page may wait for all of them, so they are as many as the cores can spare.
    static ThreadPool& workers =
        *new ThreadPool(std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 2, 2, 6), "pictures");
    static JobGroup& jobs = *new JobGroup(workers);
    madeJobs = &jobs;
    return jobs;
}

/// When the world closes, the drawings that no worker has begun are dropped and those under way waited for. A batch
/// that somebody still holds is done, and the pictures that nobody took are forgotten.
void Forget() {
    if (!madeJobs) return;
    // A downloaded drawing may cost minutes; the game's end does not wait for it.
    FencedDrawing::StopAll();
    madeJobs->Cancel();
    FencedDrawing::Resume();
    for (const auto& [svg, started] : Started()) {
        if (const std::shared_ptr<Drawing> drawing = started.lock()) drawing->GiveUp();
    }
    Started().clear();
}

const PhaseHook forget(Phase::Close, &Forget);

class Batch final : public Waitable {
public:
    bool IsDone() const override {
        return std::ranges::all_of(drawings, [](const auto& drawing) { return drawing->IsDrawn(); });
    }

    std::vector<std::shared_ptr<Drawing>> drawings;
};

Ref<Waitable> StartPlan(const NodePlan& plan) {
    List<ResourceFile> svgs;
    AddTreeWork(static_cast<int64_t>(plan.Paths().size()));
    for (const std::string& path : plan.Paths()) {
        if (Resources::IsLoaded<Sprite>(path)) continue;
        if (auto svg = Sprite::ReadDrawing(path)) svgs.Add(std::move(*svg));
    }
    return PicturesAhead::Start(svgs);
}

[[maybe_unused]] const bool plugged = (LoadAhead::Plug(&StartPlan), true);

}

Ref<Waitable> PicturesAhead::Start(const List<ResourceFile>& svgs) {
    auto& started = Started();
    std::erase_if(started, [](const auto& entry) { return entry.second.expired(); });
    const Ref<Batch> batch = MakeRef<Batch>();
    for (const ResourceFile& svg : svgs) {
        if (Atlas::Holds(svg.bytes)) continue;
        std::shared_ptr<Drawing> drawing = started[svg.bytes].lock();
        if (!drawing) {
            drawing = std::make_shared<Drawing>(svg);
            started[svg.bytes] = drawing;
            Jobs().Run([drawing] { drawing->DrawUnlessTaken(); });
        }
        batch->drawings.push_back(std::move(drawing));
    }
    return batch;
}

PixelBuffer PicturesAhead::Take(const std::string& svg, int width) {
    auto& started = Started();
    const auto found = started.find(svg);
    if (found == started.end()) return {};
    const std::shared_ptr<Drawing> drawing = found->second.lock();
    started.erase(found);
    return drawing ? drawing->Take(width) : PixelBuffer{};
}

}
