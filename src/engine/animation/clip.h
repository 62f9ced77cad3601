#pragma once

#include "engine/animation/ease.h"
#include "engine/assets/markup.h"

namespace Engine {

class Bundle;

enum class WrapMode {
    /// Stops at its end, on the last pose.
    Once,
    Loop,
    PingPong,
    /// Keeps the last pose and counts as playing until it is stopped.
    Hold,
};

struct ClipEvent {
    float time = 0;
    std::string name;
    int value = 0;
};

/// For a component on the node of a ClipPlayer or Animator that wants the events of its clips.
class ClipEventReceiver {
public:
    virtual ~ClipEventReceiver() = default;
    virtual void OnClipEvent(const ClipEvent& event) = 0;
};

struct WrittenKey {
    float time = 0;
    std::string value;
};

/// Splits "0: a; 0.5: b". A value without a time is at 0. Nothing when a time is no number or goes backward.
std::optional<std::vector<WrittenKey>> ParseKeys(std::string_view text);

/// Keyed values for the fields of a node and its descendants. docs/animation.md describes the file.
class Clip final : public Resource {
public:
    /// The keys of one field. They stay text until the clip meets a node, as only then is the field's type known.
    struct Track {
        struct Values;

        std::string node;
        /// Its name is the field.
        Markup::Attribute source;
        std::vector<WrittenKey> keys;
        Ease ease = Ease::Linear;
        bool isOptional = false;
        /// Where the resources that its keys name are looked for first.
        Handle<Bundle> bundle;
        /// The keys as they were last read for a field, which all instances of a template then share.
        mutable std::shared_ptr<const Values> values;
    };

    static Ref<Clip> LoadResource(std::string_view path);
    static Ref<Clip> FromMarkup(const Markup& element);

    float Length() const { return length; }
    WrapMode Wrap() const { return wrap; }
    std::span<const Track> Tracks() const { return tracks; }
    /// In the order of their times.
    std::span<const ClipEvent> Events() const { return events; }

private:
    void AddTracks(const Markup& element);
    void AddEvent(const Markup& element);

    float length = 0;
    WrapMode wrap = WrapMode::Once;
    std::vector<Track> tracks;
    std::vector<ClipEvent> events;
};

}
