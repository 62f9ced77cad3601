#pragma once

#include "audio/sound/mini_audio.h"

namespace Vorl::Wrapper {

/// Sounds loaded in advance and played by id. An id that is asked for many times in one burst sounds once.
class AudioList : public Object {
public:
    AudioList() = default;
    explicit AudioList(int capacity) { Open(capacity); }

    void Open(int capacity);
    /// Closes the sounds too if `isDispose`; otherwise they are the caller's.
    void Close(bool isDispose);

    /// The new id. An empty sound takes one too. The list must be open.
    int Add(Ref<MiniAudio> audio);
    int Add(int pathType, std::string_view name, bool streaming);
    /// The play id; -1 for an id without a sound, or one that was played less than DelayPerSameId ago.
    int Play(int id, float volume);

    /// Once a frame, for all open lists.
    static void Update(float deltaTime);

    float DelayPerSameId() const { return delayPerSameId; }
    void SetDelayPerSameId(float seconds) { delayPerSameId = seconds; }
    int Count() const { return audios.Count(); }
    Ref<MiniAudio> operator[](int id) const { return audios.GetOrDefault(id); }
    auto begin() const { return audios.begin(); }
    auto end() const { return audios.end(); }

private:
    float delayPerSameId = 0.05f;
    List<Ref<MiniAudio>> audios;
    List<float> delays;
};

/// A component that owns a list.
class IAudioListable {
public:
    virtual ~IAudioListable() = default;
    virtual Ref<AudioList> Audios() const = 0;
    virtual void SetAudios(Ref<AudioList> audios) = 0;
};

/// A component that plays from one.
class IAudioListPlayable {
public:
    virtual ~IAudioListPlayable() = default;
    virtual int PlayAudio(int id, float volume) = 0;
};

}
