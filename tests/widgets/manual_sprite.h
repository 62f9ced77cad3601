#pragma once

#include <optional>

#include "content/cdn/cdn_object.h"
#include "engine/render/sprite.h"

namespace Program::View::Extensions {

/// A picture whose download answers when the test says so.
class ManualSprite : public Model::Service::Content::CdnHelper::CdnSprite {
public:
    ManualSprite(std::string key, Ref<Engine::Sprite> picture)
        : CdnSprite(CreateParam(key, "R.2:0.0.1", MakeRef<::Extension::Lumo3D::Cdn::WWWFile::Path>("http://127.0.0.1:9/" + key, "", "", false))),
          picture(std::move(picture)) {}

    bool IsCancel() const override { return true; }

    /// Answers the download that waits, and every try after it the same way at once.
    void Answer(bool succeeds) {
        answer = succeeds;
        if (const auto done = std::exchange(pending, nullptr)) Finish(done);
    }
    int unloads = 0;

protected:
    void _Load(OnProgress onProgress, OnComplete onComplete) override {
        onProgress.CallIfSet(0.5f);
        if (answer) return Finish(onComplete);
        pending = std::move(onComplete);
    }
    void _Unload() override {
        ++unloads;
        sprite = nullptr;
    }

private:
    void Finish(const OnComplete& done) {
        if (*answer) sprite = picture;
        done(*answer);
    }

    Ref<Engine::Sprite> picture;
    OnComplete pending;
    std::optional<bool> answer;
};

}
