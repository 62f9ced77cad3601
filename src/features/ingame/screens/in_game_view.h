#pragma once

#include <array>

#include "features/ingame/screens/game_object_pool.h"
#include "features/ingame/screens/game_touches.h"
#include "play/session/data_manager.h"
#include "view/base/present_view.h"

namespace Engine {
class Image;
class Text;
}

namespace Program::View {

/// The play screen: the track with its four lanes, the notes falling to the judgement line, the lane flashes, the
/// judgement text, the combo, the score and the HP and fever gauges. It shows what the play's data says each frame and
/// owns nothing of the play.
class InGameView : public PresentView {
    COMPONENT(InGameView, PresentView);

public:
    /// The track's height in design pixels: the judgement windows are set for it.
    static constexpr float TrackHeight = 1700;
    /// Notes shown at once, per kind; more than the densest second of any chart needs.
    static constexpr int NotePoolSize = 96;
    static constexpr int LongNotePoolSize = 24;

    void OnCreate() override;
    /// Prepares the pools and the texts before the first frame.
    void Open();
    void Close();

    /// The lanes' rectangle on the screen, lower-left and upper-right, in pixels.
    std::pair<Engine::Vector2, Engine::Vector2> LaneScreenArea() const;
    const Handle<GameTouches>& Touches() const { return gameTouches; }
    /// The intro's banner; hidden when `text` is empty.
    void SetBanner(const std::string& text);
    /// One late frame of the play.
    void ShowFrame(const InGame::DataManager& data);

private:
    void ShowNotes(const InGame::DataManager& data, double elapsed);
    void ShowJudgement(const InGame::DataManager& data);
    void ShowGauges(const InGame::DataManager& data);
    /// One note head or long-note body: handed out for a frame, and shown or hidden once the frame is laid out.
    class PoolItem : public Object {
    public:
        explicit PoolItem(Handle<Engine::Node> node) : node(std::move(node)) {}
        void Open() { wanted = true; }
        void Clear() { wanted = false; }
        void SetActive(bool active);
        /// Shows or hides the object as the frame wants it.
        void Apply() { SetActive(wanted); }
        void Place(float x, float y, float height);

    private:
        Handle<Engine::Node> node;
        bool wanted = false;
    };
    using Pool = GameObjectPool<Ref<PoolItem>>;
    static void Fill(Pool& pool, const Handle<Engine::Node>& parent, const Handle<Engine::Node>& itemTemplate, int count,
                     bool under);

    Handle<GameTouches> gameTouches;
    Handle<Engine::Node> track;
    Handle<Engine::Node> notes;
    Handle<Engine::Node> noteTemplate;
    Handle<Engine::Node> longNoteTemplate;
    Handle<Engine::Node> laneFlashes;
    Handle<Engine::Text> judgeText;
    Handle<Engine::Text> comboText;
    Handle<Engine::Text> comboCaption;
    Handle<Engine::Text> scoreText;
    Handle<Engine::Image> hpFill;
    Handle<Engine::Image> feverFill;
    Handle<Engine::Node> feverGauge;
    Handle<Engine::Text> feverText;
    Handle<Engine::Text> banner;

    Pool notePool;
    Pool longNotePool;
    std::array<Handle<Engine::Image>, 4> flashes{};
    std::array<float, 4> flashLeft{};
    std::array<double, 4> shownJudgeCounts{};
    float judgeShownFor = 0;
    int32_t shownCombo = -1;
    int64_t shownScore = -1;
    bool opened = false;
};

}
