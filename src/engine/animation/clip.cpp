/*
 * Builds a Clip from markup: tracks whose keys stay text, events sorted by time, and a length that
 * grows to the last key or event. FromMarkup begins with a copy of the clip that `from` names, so
 * its own tracks and events join the inherited ones. Markup that does not fit fails at the place
 * where it was written.
 */
#include "engine/animation/clip.h"

#include "engine/assets/bundle.h"
#include "runtime/text/strings.h"

namespace Engine {

std::optional<std::vector<WrittenKey>> ParseKeys(std::string_view text) {
    std::vector<WrittenKey> keys;
    for (const std::string& piece : Split(TrimEnd(text, "; "), ';')) {
        const size_t colon = piece.find(':');
        // Without a colon, npos + 1 wraps to 0 and the whole piece is the value.
        WrittenKey key{.value = Trim(piece.substr(colon + 1))};
        if (colon != piece.npos && !ParseField(piece.substr(0, colon), key.time)) return {};
        // Only the first key may leave out its time. Equal times pass.
        if (!keys.empty() && (colon == piece.npos || key.time < keys.back().time)) return {};
        keys.push_back(std::move(key));
    }
    return keys;
}

Ref<Clip> Clip::LoadResource(std::string_view path) {
    const std::optional<Markup> root = Markup::Load(path);
    if (root && root->name != "Clip") root->origin.Fail("a clip's root element is <Clip>");
    return root ? FromMarkup(*root) : nullptr;
}

Ref<Clip> Clip::FromMarkup(const Markup& element) {
    element.AllowOnly({"name", "from", "length", "wrap"});
    Ref<Clip> base;
    element.Read("from", base);
    const Ref<Clip> clip = base ? MakeRef<Clip>(*base) : MakeRef<Clip>();
    if (const auto* name = element.Find("name")) clip->SetName(name->value);

    for (const Markup& child : element.children) {
        if (child.name == "track") {
            clip->AddTracks(child);
        } else if (child.name == "event") {
            clip->AddEvent(child);
        } else {
            child.origin.Fail("a clip holds <track> and <event>, not <" + child.name + ">");
        }
    }
    element.Read("wrap", clip->wrap);
    // Read after the children, so a written length replaces the one they gave, even with a shorter
    // one.
    element.Read("length", clip->length);
    if (clip->length < 0) element.origin.Fail("the length is negative");
    return clip;
}

void Clip::AddTracks(const Markup& element) {
    Track track{.bundle = Bundle::Current()};
    element.Read("node", track.node);
    element.Read("ease", track.ease);
    element.Read("optional", track.isOptional);
    for (const Markup::Attribute& attribute : element.attributes) {
        // Each remaining attribute is a field to drive and becomes a track of its own.
        if (attribute.name == "node" || attribute.name == "ease" || attribute.name == "optional") continue;
        auto keys = ParseKeys(attribute.value);
        if (!keys) attribute.origin.Fail(attribute.name + ": keys are \"time: value; ...\" with rising times");
        track.source = attribute;
        track.keys = std::move(*keys);
        length = std::max(length, track.keys.back().time);
        // Copied, not moved, as the next attribute needs the same node, ease and bundle.
        tracks.push_back(track);
    }
}

void Clip::AddEvent(const Markup& element) {
    element.AllowOnly({"time", "name", "value"});
    ClipEvent event{.name = element.Get("name").value};
    element.Get("time").ReadInto(event.time);
    element.Read("value", event.value);
    length = std::max(length, event.time);
    // Goes behind events of the same time, which so keep their written order.
    events.insert(std::ranges::upper_bound(events, event.time, {}, &ClipEvent::time), event);
}

}
