#pragma once

#include "engine/animation/bound_track.h"

namespace Engine {

/// One clip as one player plays it.
class ClipState final : public Object {
public:
    ClipState(std::string name, Ref<Clip> clip);

    const std::string& Name() const { return name; }
    const Ref<Clip>& GetClip() const { return clip; }
    float Length() const { return length; }
    bool IsPlaying() const { return isPlaying; }

    /// In seconds. It keeps rising while the clip loops or holds, and returns to 0 when the clip stops.
    float Time() const { return static_cast<float>(time); }
    void SetTime(float seconds);
    /// 1 is the clip's end.
    float NormalizedTime() const { return length > 0 ? Time() / length : 0; }
    void SetNormalizedTime(float value) { SetTime(value * length); }
    /// Negative plays backward, from the time that was set.
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }
    /// Clips on different layers play together; where they drive the same field the higher layer wins.
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }
    WrapMode Wrap() const { return wrap; }
    void SetWrap(WrapMode value) { wrap = value; }

private:
    friend class Animator;
    friend class ClipDriver;
    friend class ClipPlayer;

    void Start();
    void Stop();
    /// Moves on by this frame's time, poses the nodes and sends the events that were passed.
    void Advance(Node& root);
    void Pose(float clipTime) const;
    float ClipTime() const;
    void SendEvents(Node& root, double from, double to, bool includesStart) const;

    std::string name;
    Ref<Clip> clip;
    std::vector<BoundTrack> tracks;
    float length;
    WrapMode wrap;
    double time = 0;
    float speed = 1;
    int layer = 0;
    /// The last frame whose time it has been given. A clip shows its start in the frame in which it is played.
    int64_t frame = 0;
    bool isPlaying = false;
    bool isAtStart = false;
    bool isBound = false;
};

}
