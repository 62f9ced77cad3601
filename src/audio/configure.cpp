/*
 * Forwards the package calls to the sequencer and mixer libraries with null arguments, and picks
 * an output device by name.
 */
#include "audio/configure.h"

#include "audio/sound/mini_audio.h"
#include "native/mixer/vorl.h"
#include "native/sequencer/seq.h"

void SEQ::Lumo::Configure::OpenJni(std::string_view) { seq_aasset_openFromNative(nullptr, nullptr); }

void SEQ::Lumo::Configure::CloseJni() { seq_aasset_closeFromNative(); }

void Vorl::Lumo::Configure::OpenJni(std::string_view) { vorl_aasset_openFromNative(nullptr, nullptr); }

void Vorl::Lumo::Configure::CloseJni() { vorl_aasset_closeFromNative(); }

int Vorl::Lumo::Configure::GetRecommandedDeviceIndex() {
    int defaultIdx = 0;
    const List<std::string> names = MiniAudio::GetDeviceList(defaultIdx);
    // The order here is the preference: the first name wins even if the second stands earlier in
    // the device list. With neither present, index 0 is used.
    for (const char* preferred : {"OpenSL", "Android Legacy"}) {
        if (const int index = names.IndexOf(preferred); index >= 0) return index;
    }
    return 0;
}
