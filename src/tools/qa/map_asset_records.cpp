/*
 * Walks a map template's asset records and sets each one's resource on the part of the scene it is
 * bound to. For every entry the record's type chooses the case, PartOf finds the component that
 * the case needs, and the entry's value names the resource. Materials, fonts and clips are loaded
 * here, while pictures go to the caller's delegate.
 */
#include "tools/qa/map_asset_records.h"

#include "content/records/managed_asset_bundle.h"
#include "engine/animation/clip.h"
#include "engine/animation/clip_player.h"
#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/render/text/font.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Presents::Helper {

namespace {

// Goes by way of the bound component's node, so a record may be bound to another component of the
// same node. Null when nothing is bound or the node has no such part.
template <class T>
Handle<T> PartOf(const ManagedAsset::Data& data) {
    const Handle<Engine::Component>& bound = data.GetComponent();
    return bound ? bound->GetNode()->GetComponent<T>() : nullptr;
}

}

// Entries are applied as they are met, so those before a failing one stay applied when this
// returns false.
bool MapAssetRecords::Apply(const ManagedAssetBundle& records,
                            const Delegate<void(Handle<Engine::Image>, const std::string&)>& picture) {
    for (int32_t at = 0; at < records.GetCount(); ++at) {
        const ManagedAsset& record = *records.GetAsset(at);
        // A number outside the enum survives the cast and ends in the default case.
        const auto kind = static_cast<Kind>(record.Type());
        for (int32_t index = 0; index < record.GetCount(); ++index) {
            const ManagedAsset::Data& data = *record.GetData(index);
            // Always gives false, so that a case can log and leave in one statement. A type 2
            // entry bound to a node without a text logs its type, its value and "needs a text".
            const auto fail = [&record, &data](const char* wanted) {
                Log::Error(Format("MAP_RECORDS:WRONG_PART:{0}:{1} needs {2}", record.Type(), data.GetValue(), wanted));
                return false;
            };
            switch (kind) {
                case Kind::Picture: {
                    const Handle<Engine::Image> image = PartOf<Engine::Image>(data);
                    if (!image) return fail("an image");
                    // An unset delegate skips the picture without counting as a failure.
                    picture.CallIfSet(image, data.GetValue());
                    break;
                }
                case Kind::ImageMaterial: {
                    const Handle<Engine::Image> image = PartOf<Engine::Image>(data);
                    if (!image) return fail("an image");
                    image->SetMaterial(Engine::Resources::Load<Engine::Material>(data.GetValue()));
                    break;
                }
                case Kind::TextFont: {
                    const Handle<Engine::Text> text = PartOf<Engine::Text>(data);
                    if (!text) return fail("a text");
                    text->SetFont(Engine::Resources::Load<Engine::Font>(data.GetValue()));
                    break;
                }
                case Kind::TextMaterial: {
                    const Handle<Engine::Text> text = PartOf<Engine::Text>(data);
                    if (!text) return fail("a text");
                    text->SetMaterial(Engine::Resources::Load<Engine::Material>(data.GetValue()));
                    break;
                }
                case Kind::Clip: {
                    const Handle<Engine::ClipPlayer> player = PartOf<Engine::ClipPlayer>(data);
                    if (!player) return fail("an animation");
                    // A clip that cannot be loaded is passed over and the walk goes on, unlike a
                    // wrong part. A loaded one is added under its own name.
                    if (const Ref<Engine::Clip> clip = Engine::Resources::Load<Engine::Clip>(data.GetValue())) {
                        player->AddClip(clip, clip->Name());
                    }
                    break;
                }
                default: break;
            }
        }
    }
    return true;
}

}
