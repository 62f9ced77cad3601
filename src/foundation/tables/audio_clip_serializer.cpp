/*
 * Turns the imported list into a map by key, which Build makes at once and otherwise OnCreate or
 * the first Get, whichever comes sooner.
 */
#include "foundation/tables/audio_clip_serializer.h"

namespace Extension::Lumo3D {

REGISTER_COMPONENT(AudioClipSerializer, imported);

void AudioClipSerializer::Build(List<Data> datas) {
    imported = std::move(datas);
    Rebuild();
}

void AudioClipSerializer::Rebuild() {
    // Starts from an empty map, so keys of an earlier list do not survive.
    map.emplace();
    for (const Data& data : imported) {
        if (!data.key.empty() && data.Valid()) map->Set(data.key, data);
    }
}

std::string AudioClipSerializer::Get(const std::string& key) {
    if (!map) Rebuild();
    return map->GetOrDefault(key).clip;
}

void AudioClipSerializer::OnCreate() {
    if (!map) Rebuild();
}

}
