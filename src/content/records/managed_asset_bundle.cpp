/*
 * Reads a template's records and their values by position, and prints them as text. Printing runs
 * from the bundle through each record to each value, and every level joins the texts of the level
 * below with commas.
 */
#include "content/records/managed_asset_bundle.h"

#include "runtime/format.h"
#include "runtime/type_name.h"

REGISTER_COMPONENT(ManagedAssetBundle, assets);

void ManagedAsset::Data::Setup(std::string newValue, Handle<Engine::Component> newComponent) {
    value = std::move(newValue);
    component = std::move(newComponent);
}

std::string ManagedAsset::Data::ToString() const {
    std::string part = "null";
    // The dereferenced pointer makes typeid name the object's own class, not the base Component.
    // Without a component the word null stays, and is printed in quotes like a type name.
    if (const Engine::Component* target = component.Get()) part = ShortTypeName(typeid(*target));
    return Format("{{\"value\":\"{0}\", \"component\":\"{1}\"}}", value, part);
}

const ManagedAsset::Data* ManagedAsset::GetData(int32_t index) const {
    // Points into the list itself, so do not keep it across changes made through AccessDatas.
    return index >= 0 && index < datas.Count() ? &datas[index] : nullptr;
}

std::string ManagedAsset::ToString() const {
    std::string text = Format("{{\"type\":{0},\"datas\":[", type);
    for (int index = 0; index < datas.Count(); ++index) {
        if (index > 0) text += ',';
        text += datas[index].ToString();
    }
    return text + "]}";
}

const ManagedAsset* ManagedAssetBundle::GetAsset(int32_t index) const {
    return index >= 0 && index < assets.Count() ? &assets[index] : nullptr;
}

std::string ManagedAssetBundle::ToString() const {
    std::string text = "{\"assets\":[";
    for (int index = 0; index < assets.Count(); ++index) {
        if (index > 0) text += ',';
        text += assets[index].ToString();
    }
    return text + "]}";
}
