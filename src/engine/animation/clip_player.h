#pragma once

#include "engine/animation/clip_driver.h"

namespace Engine {

/// Plays named clips on its node and the descendants. Disabling it, or deactivating its node, stops them all.
class ClipPlayer final : public ClipDriver {
    COMPONENT(ClipPlayer, ClipDriver);

public:
    /// The one that `default` names, else the first, until another is set.
    Ref<Clip> DefaultClip() const;
    void SetDefaultClip(Ref<Clip> clip);
    /// Empty without a default clip.
    Ref<ClipState> DefaultState();
    /// Whether the default clip starts each time the player is enabled.
    bool AutoPlay() const { return autoPlay; }
    void SetAutoPlay(bool value) { autoPlay = value; }

    /// Starts from the state's time and stops the other clips of its layer; one that is playing just goes on. Its pose
    /// shows in this frame. False when there is no such clip, which for a name is also logged.
    bool Play();
    bool Play(std::string_view name);
    /// These leave the pose as it is, and set the times to 0.
    void Stop();
    void Stop(std::string_view name);
    void Rewind();
    void Rewind(std::string_view name);
    /// Applies the playing clips at their present times, or else the default clip; even on an inactive node.
    void Sample();

    /// False from the frame in which the last pose is applied, and while the player is inactive or disabled.
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    /// Empty when there is none.
    Ref<Clip> GetClip(std::string_view name) const;
    int ClipCount() const { return States().Count(); }
    /// Replaces a clip of the same name. A clone of the node does not get it.
    Ref<ClipState> AddClip(Ref<Clip> clip, std::string name);
    void RemoveClip(std::string_view name);
    void RemoveClip(const Ref<Clip>& clip);

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    bool Advance() override;

    void Start(const Ref<ClipState>& started);
    bool HasPlayingState() const;
    /// From the lowest layer up. `visit` may change the states.
    template <class Visit>
    void ForEachPlaying(const Visit& visit);

    std::string defaultName;
    std::optional<Ref<Clip>> chosenDefault;
    bool autoPlay = false;
};

}
