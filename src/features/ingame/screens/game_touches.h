#pragma once

#include "engine/input/key.h"
#include "play/session/input_datas.h"
#include "widgets/toolkit/input/screen_touches.h"

namespace Program::View {

/// The play's fingers: the screen's touches (the mouse is one) and the lane keys D, F, J and K, polled once a frame in
/// the canvas area's units. A held key is a finger in the middle of its lane, so it lands in its own lane whatever the
/// window's size.
class GameTouches : public Extension::Lumo3D::UI::ScreenTouches {
    COMPONENT(GameTouches, ScreenTouches);

public:
    static constexpr std::array<Engine::Key, 4> VirtualChannelKey{Engine::Key::D, Engine::Key::F, Engine::Key::J,
                                                                  Engine::Key::K};

    /// The lanes' rectangle in screen pixels, lower-left and upper-right; the play is given it in area units.
    void SetLaneArea(Engine::Vector2 lowerLeft, Engine::Vector2 upperRight);
    Engine::Vector2 LaneAreaMin() const { return ToAreaPoint(laneMin); }
    Engine::Vector2 LaneAreaMax() const { return ToAreaPoint(laneMax); }
    /// The screen point at which a lane's key presses.
    Engine::Vector2 KeyScreenPosition(int lane) const;

    /// The play area's pivot as a fraction of its size; a touch's graphics position counts from it.
    Engine::Vector2 GamePivot() const { return gamePivot; }
    Engine::Vector2 GameOffset() const { return gameOffset; }

    /// One pass: the held keys are pressed, the fingers followed, and the play's list brought up to date.
    void Poll();
    const List<Ref<InGame::TouchHandle>>& PlayTouches() const { return playTouches; }
    void ClearPlayTouches();

    /// What the session holds: it reads the component while it lives.
    class Source : public Object, public InGame::ITouchSource {
    public:
        explicit Source(::Handle<GameTouches> touches) : touches(std::move(touches)) {}
        void UpdateTouches() override {
            if (touches) touches->Poll();
        }
        const List<Ref<InGame::TouchHandle>>& Touches() const override {
            return touches ? touches->PlayTouches() : none;
        }
        void Clear() override {
            if (touches) touches->ClearPlayTouches();
        }

    private:
        ::Handle<GameTouches> touches;
        List<Ref<InGame::TouchHandle>> none;
    };

protected:
    void OnAwake() override;
    /// A new window size: the open play is resized too.
    void UpdateResolution() override;

private:
    static constexpr int KeyId = -100;
    Engine::Vector2 ToAreaPoint(Engine::Vector2 screen) const { return (screen - ToAreaOffset()) * ToArea(); }

    List<Ref<InGame::TouchHandle>> playTouches;
    Engine::Vector2 laneMin{}, laneMax{};
    Engine::Vector2 gamePivot{0.5f, 0.5f};
    /// The pivot in area units, from the last resolution update.
    Engine::Vector2 gameOffset{};
};

}
