#pragma once

#include "content/domain/asset/raduv_data.h"
#include "content/domain/type/text_id.h"
#include "features/stage/model/artist.h"
#include "features/stage/model/music.h"

namespace Program::Model::Service::Content {

/// A song of the streaming mode: its row and the song it names, which may be missing from the song table.
class RaduvMusic : public Object {
public:
    explicit RaduvMusic(Ref<Domain::Asset::RaduvModeData> row);

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    int64_t MusicCode() const { return music ? music->Code() : -1; }
    Domain::TextId MusicTitleLocale() const { return music ? music->TitleLocale() : -1; }
    bool Expose() const { return assetModel && assetModel->expose; }
    bool IsNew() const { return music && music->IsNew(); }
    int32_t OrderBy() const { return assetModel ? assetModel->orderBy : -1; }
    const Ref<Content::Music>& GetMusic() const { return music; }
    void Dispose();

private:
    Ref<Domain::Asset::RaduvModeData> assetModel;
    Ref<Content::Music> music;
};

/// An artist of the streaming mode with the songs offered under it, in their order.
class RaduvArtist : public Object {
public:
    explicit RaduvArtist(Ref<Content::Artist> artist) : artist(std::move(artist)) {}

    int64_t ArtistCode() const { return artist ? artist->Code() : -1; }
    Domain::TextId ArtistNameLocale() const { return artist ? artist->NameLocale() : -1; }
    Ref<ArtistIcon> GetArtistIcon() const { return artist ? artist->GetArtistIcon() : nullptr; }
    int64_t ArtistDisplayIndex() const { return artist ? artist->DisplayIndex() : -1; }
    bool HasNew() const { return hasNew; }
    int MusicCount() const { return musics.Count(); }
    const List<Ref<RaduvMusic>>& Musics() const { return musics; }
    /// None outside the list.
    Ref<RaduvMusic> GetMusicWithIndex(int index) const { return musics.GetOrDefault(index); }
    /// Only exposed songs are offered; a new one marks the artist new.
    void AddMusic(const Ref<RaduvMusic>& music);
    void SortMusic();
    void Dispose();

private:
    Ref<Content::Artist> artist;
    List<Ref<RaduvMusic>> musics;
    bool hasNew = false;
};

}
