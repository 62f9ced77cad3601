/*
 * Wraps artist rows and icon rows in shared objects that are asked for by code. An Artist holds a
 * Ref to its ArtistIcon and passes the icon's two sprites through, so a caller need not look up
 * the icon itself. Songs come in one at a time through AddMusic and are then read by index or as a
 * list. Both classes keep their objects in a private Service, which has a map keyed by a 64-bit
 * code.
 */
#pragma once

#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/asset/artist_data.h"
#include "core/services/contents_singleton.h"
#include "runtime/ordered_map.h"

namespace Program::Model::Service::Content {

class Music;

/// The small and the large picture of an artist.
class ArtistIcon : public Core::ContentsSingleton<ArtistIcon>, public CdnHelper::ICdnDownloadContent {
    friend InternalSingleton;
    class Service;

public:
    static constexpr const char* spriteBaseFolder = "artist/";

    explicit ArtistIcon(Ref<Domain::Asset::ArtistIconData> row);

    static Ref<ArtistIcon> GetContent(int64_t code);

    // Without a row the code reads as -1, the location as 0 and both paths as empty strings, so
    // callers can use these getters without a null check of their own.
    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    int64_t Location() const { return assetModel ? assetModel->location : 0; }
    std::string SmallPath() const { return assetModel ? assetModel->smallIcon : std::string(); }
    std::string LargePath() const { return assetModel ? assetModel->largeIcon : std::string(); }
    const Ref<CdnHelper::CdnSprite>& SmallIcon() const { return smallIcon; }
    const Ref<CdnHelper::CdnSprite>& LargeIcon() const { return largeIcon; }
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContent; }
    void Dispose();

private:
    Ref<Domain::Asset::ArtistIconData> assetModel;
    Ref<CdnHelper::CdnSprite> smallIcon;
    Ref<CdnHelper::CdnSprite> largeIcon;
    Ref<CdnHelper::CdnDownloadContent> cdnContent;
};

class ArtistIcon::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    OrderedMap<int64_t, Ref<ArtistIcon>> map;
    // Built together with the service object, so the bundle exists before OpenSingleton runs.
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, ArtistIcon>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, ArtistIcon>>("ArtistIcon");
};

/// Who performs songs: a name, a place in the artists' list, an icon and the songs.
class Artist : public Core::ContentsSingleton<Artist> {
    friend InternalSingleton;
    class Service;

public:
    explicit Artist(Ref<Domain::Asset::ArtistData> row);

    static Ref<Artist> GetContent(int64_t code);
    // The list comes back by value: a caller may sort or shorten it without touching the service,
    // but the artists in it are shared.
    static List<Ref<Artist>> Datas();

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    Domain::TextId NameLocale() const { return assetModel ? assetModel->nameLocale : -1; }
    int64_t DisplayIndex() const { return assetModel ? assetModel->displayIndex : -1; }
    const Ref<Content::ArtistIcon>& GetArtistIcon() const { return artisticon; }
    // Returns the Ref by value, because the null for a missing icon is a temporary that a returned
    // reference would outlive.
    Ref<CdnHelper::CdnSprite> CdnArtistSmallIcon() const { return artisticon ? artisticon->SmallIcon() : nullptr; }
    Ref<CdnHelper::CdnSprite> CdnArtistLargeIcon() const { return artisticon ? artisticon->LargeIcon() : nullptr; }
    int MusicCount() const { return musics.Count(); }
    bool HasNew() const { return hasNew; }
    // Refers to the artist's own list, so a later AddMusic shows up in it. Copy it before adding
    // songs while walking it.
    const List<Ref<Music>>& MusicEnumerator() const { return musics; }
    /// None outside the list.
    Ref<Music> GetMusicWithIndex(int index) const { return musics.GetOrDefault(index); }
    void AddMusic(const Ref<Music>& music);
    /// The name before its first "(", trimmed.
    std::string NameMain() const;
    /// The name from its first "(" on; empty without one.
    std::string NameSub() const;
    void Dispose();

private:
    Ref<Domain::Asset::ArtistData> assetModel;
    Ref<Content::ArtistIcon> artisticon;
    List<Ref<Music>> musics;
    bool hasNew = false;
};

class Artist::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    OrderedMap<int64_t, Ref<Artist>> map;
};

}
