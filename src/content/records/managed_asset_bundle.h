#pragma once

#include <string>

#include "engine/scene/component.h"

/// One record of a downloaded template: a kind that its owner chooses, and its values in order. What a kind means is
/// the owner's business; owners address records and values by position.
class ManagedAsset {
public:
    /// One value, and the part of the same template that it applies to. A file names the part's node, which binds the
    /// node's first component; owners take the kind that they need from its node.
    class Data {
    public:
        const std::string& GetValue() const { return value; }
        const Handle<Engine::Component>& GetComponent() const { return component; }
        void Setup(std::string newValue, Handle<Engine::Component> newComponent);
        /// {"value":"…", "component":"Image"}, or "null" for no component. Nothing is escaped.
        std::string ToString() const;

        std::string value;
        Handle<Engine::Component> component;
        STRUCT_FIELDS(value, Optional(component));
    };

    int32_t Type() const { return type; }
    void SetType(int32_t value) { type = value; }
    int32_t GetCount() const { return datas.Count(); }
    /// Null outside 0 to GetCount() - 1.
    const Data* GetData(int32_t index) const;
    List<Data>& AccessDatas() { return datas; }
    /// {"type":3,"datas":[…]}
    std::string ToString() const;

    int32_t type = 0;
    List<Data> datas;
    STRUCT_FIELDS(type, datas);
};

/// The records that a template carries besides its visual parts: which text, picture, font, animation or script step
/// goes where. They are written with the template and read back by its owner.
class ManagedAssetBundle : public Engine::Component {
    COMPONENT(ManagedAssetBundle, Engine::Component);

public:
    int32_t GetCount() const { return assets.Count(); }
    /// Null outside 0 to GetCount() - 1.
    const ManagedAsset* GetAsset(int32_t index) const;
    List<ManagedAsset>& AccessAssets() { return assets; }
    /// {"assets":[…]}
    std::string ToString() const override;

private:
    List<ManagedAsset> assets;
};
