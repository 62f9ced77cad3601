#include "view/overlays/fade_helper.h"

#include "content/domain/code/config_code.h"
#include "runtime/random.h"
#include "view/overlays/fade.h"
#include "view/text/texts.h"

namespace Program::View::FadeHelper {

int64_t RandomTipId(int64_t first, int64_t last) {
    if (last < first) return first;
    return Random::Shared().Range(first, last == INT64_MAX ? last : last + 1);
}

void ShowTipFade(float timeLength, Action doneCallback) {
    ChangeRandomTip([timeLength, doneCallback] {
        Fade::Out(Engine::Color::Black(), timeLength, Fade::FadeType::TipFade, doneCallback);
    });
}

void ChangeRandomTip(Action doneCallback) {
    if (TipFade* tip = Fade::GetTipFade()) {
        // TODO(config): Config::GetLong(LOADING_LOCALE_START) and (LOADING_LOCALE_END), common, defaulting to NoLong
        const int64_t first = INT64_MIN;
        const int64_t last = INT64_MIN;
        tip->SetTipText(Texts::Get(RandomTipId(first, last), ""));
        // TODO(dressroom): Bubble::GetRandomCellSprite, handed to the cell image, which calls doneCallback once loaded
    }
    doneCallback.CallIfSet();
}

}
