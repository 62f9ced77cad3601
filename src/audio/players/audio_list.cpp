/*
 * Holds sounds under their index as id and limits how soon the same id can play again. Open
 * registers a list in openLists, which Add requires and Update walks to run the delays down.
 */
#include "audio/players/audio_list.h"

#include "audio/players/sound_fx.h"

namespace Vorl::Wrapper {
namespace {

List<Handle<AudioList>> openLists;

}

void AudioList::Open(int capacity) {
    Close(true);
    openLists.Add(this);
    audios.Reserve(capacity);
    delays.Reserve(capacity);
}

void AudioList::Close(bool isDispose) {
    // Does nothing for a list that is not open, so Open can call Close freely.
    if (!openLists.Remove(this)) return;
    for (const auto& audio : audios) {
        if (audio && isDispose) audio->Close();
    }
    audios.Clear();
    delays.Clear();
}

int AudioList::Add(Ref<MiniAudio> audio) {
    if (!openLists.Contains(this)) throw InvalidOperationException("The audio list is not open");
    audios.Add(std::move(audio));
    // Keeps delays in step with audios, as one id indexes both.
    delays.Add(0);
    return Count() - 1;
}

int AudioList::Add(int pathType, std::string_view name, bool streaming) {
    return Add(SoundFx::Optimize(pathType, name, streaming, 0));
}

int AudioList::Play(int id, float volume) {
    const Ref<MiniAudio> audio = (*this)[id];
    // Comparing with 0 exactly works because Update stops at 0.0f.
    if (!audio || delays[id] != 0) return INVALID_ID;
    delays[id] = delayPerSameId;
    return audio->Play(volume, 0, 0, false);
}

void AudioList::Update(float deltaTime) {
    // Must precede the loop, which dereferences each handle.
    openLists.RemoveAll([](const auto& list) { return !list; });
    for (const auto& list : openLists) {
        for (float& delay : list->delays) delay = std::max(delay - deltaTime, 0.0f);
    }
}

}
