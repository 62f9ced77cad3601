/*
 * Dresses the tip fade with a random tip and cell picture and starts it. ShowTipFade passes the
 * call to Fade::Out as the callback of ChangeRandomTip, so covering begins once the picture has
 * arrived or failed, or at once when there is none to load.
 */
#include "view/overlays/fade_helper.h"

#include "content/cdn/cdn_object.h"
#include "content/domain/code/config_code.h"
#include "content/services/config.h"
#include "runtime/random.h"
#include "view/overlays/fade.h"
#include "view/text/texts.h"

namespace Program::View::FadeHelper {

namespace {

[[clang::no_destroy]] Delegate<Ref<CdnSprite>()> cellPictures;

}

void SetCellPictureSource(Delegate<Ref<CdnSprite>()> source) { cellPictures = std::move(source); }

int64_t RandomTipId(int64_t first, int64_t last) {
    if (last < first) return first;
    // The upper bound is exclusive, so tips 10 to 12 are drawn with Range(10, 13). At INT64_MAX
    // adding one would overflow, so the bound stays as it is.
    return Random::Shared().Range(first, last == INT64_MAX ? last : last + 1);
}

void ShowTipFade(float timeLength, Action doneCallback) {
    ChangeRandomTip([timeLength, doneCallback] {
        Fade::Out(Engine::Color::Black(), timeLength, Fade::FadeType::TipFade, doneCallback);
    });
}

void ChangeRandomTip(Action doneCallback) {
    if (TipFade* tip = Fade::GetTipFade()) {
        using Model::Service::Content::Config;
        using namespace Model::Domain::Code::ConfigCode;
        const bool configured = Config::IsOpened();
        const int64_t first = configured ? Config::GetLong(LOADING_LOCALE_START, Config::NoLong, true) : Config::NoLong;
        const int64_t last = configured ? Config::GetLong(LOADING_LOCALE_END, Config::NoLong, true) : Config::NoLong;
        tip->SetTipText(Texts::Get(RandomTipId(first, last), ""));
        if (const Handle<Extensions::CdnSpriteComponent> cell = tip->CellImage()) {
            if (Ref<CdnSprite> picture = cellPictures ? cellPictures() : nullptr) {
                // Whether it came or not, the fade goes on: the built-in cell stands in for a missing picture.
                cell->Set(std::move(picture), [doneCallback](bool) { doneCallback.CallIfSet(); });
                // The callback now belongs to the picture's load; falling through would run it a
                // second time.
                return;
            }
            cell->Set(nullptr);
        }
    }
    doneCallback.CallIfSet();
}

}
