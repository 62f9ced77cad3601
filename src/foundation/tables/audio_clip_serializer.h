#pragma once

#include <optional>

#include "foundation/components/managed_component.h"
#include "runtime/ordered_map.h"

namespace Extension::Lumo3D {

/// Sounds by key. A clip is the name by which the sound players know it, as the engine itself holds no sounds.
class AudioClipSerializer : public ManagedComponent {
    COMPONENT(AudioClipSerializer, ManagedComponent);

public:
    struct Data {
        bool Valid() const { return !clip.empty(); }

        std::string key;
        std::string clip;
        STRUCT_FIELDS(key, clip);
    };

    void Build(List<Data> datas);
    /// Leaves out the entries without a key or a clip. Of two equal keys the later wins.
    void Rebuild();

    const List<Data>& Clips() const { return imported; }
    int Count() const { return imported.Count(); }
    Data GetAt(int index) const { return imported.GetOrDefault(index); }
    /// Empty when there is none.
    std::string Get(const std::string& key);

    void OnCreate() override;

private:
    List<Data> imported;
    std::optional<OrderedMap<std::string, Data>> map;
};

}
