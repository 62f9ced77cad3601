#pragma once

#include <memory>

#include "content/cdn/cdn_rules.h"
#include "content/files/cdn_resources.h"
#include "runtime/format.h"

namespace Engine {
class Bundle;
class Sprite;
class Texture;
}

namespace Program::Model::Service::Content::CdnHelper {

/// Loads content files by kind and key (usually a row's code) instead of by CdnObject. Each kind names its resource
/// "prefix.{key}", shares it through the counted resource sets, and counts the loads it holds per key, so that one
/// Clear lets go of everything of a kind, as a story does with its pictures when it ends. A name made from a kind's
/// format is the unique key of the CdnObject of the same file, so both share one resource.
class CdnLoader {
public:
    enum class SupportType {
        Texture = 0,
        ImageData = 1,
        CellSmall = 2,
        CellLarge = 3,
        StoryBundle = 4,
        AudioEffect = 5,
        ClothesThumb = 6,
        ClothesFront = 7,
        ClothesBack = 8,
        BuffIcon = 9,
        StageThumbnail = 10,
        ParcelBoxThumb = 11,
        ShopItemThumb = 12,
        ShopCashThumb = 13,
        EventBox = 14,
    };

    using OnComplete = Delegate<void(bool)>;
    using OnProgress = Delegate<void(float)>;

    /// One kind's loads.
    class HandleBase {
    public:
        virtual ~HandleBase() = default;
        virtual void Load(int64_t key, Ref<WWWFile::Path> path, OnComplete onComplete, OnProgress onProgress) = 0;
        virtual void Unload(int64_t key, bool forceUnload) = 0;
        /// Unloads every counted load of the kind with force, and forgets the counts.
        virtual void Clear() = 0;
        virtual const std::type_info& GetResourceType() const = 0;
    };

    template <class T>
    class Handle : public HandleBase {
    public:
        using Resources = Extension::Lumo3D::Cdn::CdnResources<T>;

        Handle(std::string keyFormat, LoadRule::Type loadRuleType, typename Resources::ParseRule parseRule,
               typename Resources::UnloadRule unloadRule)
            : keyFormat(std::move(keyFormat)),
              loadRuleType(loadRuleType),
              parseRule(std::move(parseRule)),
              unloadRule(std::move(unloadRule)) {}

        std::string KeyToName(int64_t key) const { return keyFormat.empty() ? std::string() : Format(keyFormat, key); }

        /// The load is counted when it is asked for, whatever it turns out to be. A path without a network address
        /// (one that named a local file, say) is refused like a missing one and not counted.
        void Load(int64_t key, Ref<WWWFile::Path> path, OnComplete onComplete, OnProgress onProgress) override {
            const std::string name = KeyToName(key);
            if (name.empty() || !path || !path->HasNetwork()) {
                onComplete.CallIfSet(false);
                onProgress.CallIfSet(1.0f);
                return;
            }
            ++loadRefCountMap.GetOrAdd(key);
            Resources::Load(name, OnReturnOnce(path), LoadRule::Of(loadRuleType), parseRule, unloadRule,
                            std::move(onComplete), std::move(onProgress));
        }

        void Unload(int64_t key, bool forceUnload) override {
            const std::string name = KeyToName(key);
            if (name.empty()) return;
            Resources::Unload(name, forceUnload);
            if (int* count = loadRefCountMap.Find(key)) {
                if (forceUnload || --*count <= 0) loadRefCountMap.Remove(key);
            }
        }

        void Clear() override {
            const OrderedMap<int64_t, int> counted = std::exchange(loadRefCountMap, {});
            for (const auto& [key, count] : counted) {
                const std::string name = KeyToName(key);
                if (count == 0 || name.empty()) continue;
                // A name that a failed load never listed is ignored by the resource sets.
                for (int i = 0; i < count; ++i) Resources::Unload(name, true);
            }
        }

        const std::type_info& GetResourceType() const override { return typeid(T); }

        /// Nothing unless the key's resource has loaded.
        T GetResource(int64_t key) const {
            const std::string name = KeyToName(key);
            if (name.empty()) return T{};
            const Ref<Resources> set = Resources::GetResources(name, true);
            const auto* element = set ? (*set)[0] : nullptr;
            return element ? element->data : T{};
        }

        /// How many loads the kind holds of the key; 0 when none.
        int LoadCount(int64_t key) const { return loadRefCountMap.GetOrDefault(key, 0); }

        static List<Ref<WWWFile::Path>> OnReturnOnce(const Ref<WWWFile::Path>& path) { return {path}; }

    private:
        std::string keyFormat;
        LoadRule::Type loadRuleType = LoadRule::Type::Texture;
        typename Resources::ParseRule parseRule;
        typename Resources::UnloadRule unloadRule;
        OrderedMap<int64_t, int> loadRefCountMap;
    };

    /// Registers every kind. The content manager opens the loader with itself.
    static void Open();
    /// Forgets the kinds and their counts; what is loaded stays in its resource sets.
    static void Close();
    static bool IsOpened() { return !handles().IsEmpty(); }

    /// A kind without a handle reports false and progress 1 at once.
    static void Load(SupportType supportType, int64_t key, Ref<WWWFile::Path> path, OnComplete onComplete,
                     OnProgress onProgress = nullptr);
    static void Unload(SupportType supportType, int64_t key, bool forceUnload);
    static void Clear(SupportType supportType);

    /// Nothing when the kind has no handle, holds no T, or has not loaded the key.
    template <class T>
    static T GetResource(SupportType supportType, int64_t key) {
        const auto* handle = FindHandle<T>(supportType);
        return handle ? handle->GetResource(key) : T{};
    }

    /// The kind's handle when it holds T.
    template <class T>
    static const Handle<T>* FindHandle(SupportType supportType) {
        const std::shared_ptr<HandleBase>* found = handles().Find(supportType);
        return found ? dynamic_cast<const Handle<T>*>(found->get()) : nullptr;
    }

private:
    static OrderedMap<SupportType, std::shared_ptr<HandleBase>>& handles();
};

}
