/*
 * Looks up the installed keyboards at each call of Shared; fetch them again after SetShared, as it
 * may free the ones handed out before.
 */
#include "platform/keyboard/soft_keyboard.h"

namespace Platform {

namespace {

Ref<SoftKeyboards>& Installed() {
    static Ref<SoftKeyboards> keyboards;
    return keyboards;
}

}

SoftKeyboards& SoftKeyboards::Shared() {
    static SoftKeyboardsDesktop desktop;
    const Ref<SoftKeyboards>& installed = Installed();
    return installed ? *installed : static_cast<SoftKeyboards&>(desktop);
}

void SoftKeyboards::SetShared(Ref<SoftKeyboards> keyboards) { Installed() = std::move(keyboards); }

}
