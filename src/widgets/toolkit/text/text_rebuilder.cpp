#include "widgets/toolkit/text/text_rebuilder.h"

#include "engine/render/text/glyph_cache.h"
#include "runtime/text/utf8.h"

namespace Extension::Lumo3D::UI {

REGISTER_COMPONENT(TextRebuilder, Optional(texts));

void TextRebuilder::DoRebuild() {
    for (const Handle<Text>& text : texts) {
        if (!text || !text->GetFont()) continue;
        const bool bold = IsBold(text->GetFontStyle());
        std::string_view rest = text->GetText();
        while (!rest.empty()) GlyphCache::Find(text->GetFont(), TakeCharacter(rest), bold);
        text->SetVerticesDirty();
    }
}

}
