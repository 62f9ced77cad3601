#pragma once

#include "audio/builtin/bgm_manager.h"
#include "content/cdn/cdn_download_contents_bundle.h"
#include "content/domain/asset/music_data.h"
#include "core/services/contents_singleton.h"
#include "runtime/ordered_map.h"

namespace Program::Model::Service::Content {

/// A song: its audio file and one chart file per difficulty, which every mode and every song list reads. Its preview
/// window is what the background music plays of it on a briefing.
class Music : public Core::ContentsSingleton<Music>, public CdnHelper::ICdnDownloadContent, public IPrelistening {
    friend InternalSingleton;
    class Service;

public:
    static constexpr const char* BasePath = "music_ogg/";
    static constexpr const char* BasePath_v2 = "music/";
    static constexpr const char* SUB_NAMES[] = {"ez", "nm", "hd", "ex", "sc"};

    explicit Music(Ref<Domain::Asset::MusicData> row);

    static int DataCount();
    static List<Ref<Music>> Datas();
    static Ref<Music> GetData(int64_t code);
    /// Lists each song under its artists, once, when both services are open.
    static void TryMountToArtist();

    int64_t Code() const { return assetModel ? assetModel->code : -1; }
    Domain::TextId ArtistLocale() const { return assetModel ? assetModel->artist : 0; }
    Domain::TextId TitleLocale() const { return assetModel ? assetModel->title : 0; }
    bool IsNew() const { return assetModel && assetModel->isNew; }
    int64_t PlayBackTime() const { return assetModel ? assetModel->playBackTime : 0; }
    int64_t Location() const { return assetModel ? assetModel->location : 0; }
    std::string AudioString() const { return assetModel ? assetModel->v3_audio : std::string(); }
    std::string PatternString() const { return assetModel ? assetModel->v3_pattern : std::string(); }
    const Ref<CdnHelper::CdnAudio>& Audio() const { return audio; }
    /// By chart index; a stage's chart choice indexes it.
    const List<Ref<CdnHelper::CdnBytes>>& Pattern() const { return patterns; }
    float PrelisteningStart() const override { return assetModel ? assetModel->previewStart : 0; }
    float PrelisteningEnd() const override { return assetModel ? assetModel->previewEnd : 0; }
    float PrelisteningFadeIn() const override { return assetModel ? assetModel->previewFI : 0; }
    float PrelisteningFadeOut() const override { return assetModel ? assetModel->previewFO : 0; }
    float PrelisteningTerm() const override { return assetModel ? assetModel->previewNextTerm : 0; }
    Ref<CdnHelper::CdnDownloadContent> DownloadContent() const override { return cdnContents; }
    int ArtistCount() const { return assetModel ? assetModel->artistCode.Count() : 0; }
    /// -1 outside the song's artists.
    int64_t GetArtistCode(int index) const;
    void Dispose();

private:
    Ref<Domain::Asset::MusicData> assetModel;
    Ref<CdnHelper::CdnAudio> audio;
    List<Ref<CdnHelper::CdnBytes>> patterns;
    Ref<CdnHelper::CdnDownloadContent> cdnContents;
};

class Music::Service : public Core::ISingleton {
public:
    void OpenSingleton() override;
    void CloseSingleton() override;

    OrderedMap<int64_t, Ref<Music>> map;
    Ref<CdnHelper::CdnDownloadContentsBundle<int64_t, Music>> downloadContents =
        MakeRef<CdnHelper::CdnDownloadContentsBundle<int64_t, Music>>("Music");
    bool isMountedArtist = false;
};

/// The preview of a song on the background-music channel.
class PrelisteningManager {
public:
    /// False, with a warning, for a song without an audio file in place.
    static bool Play(int64_t musicCode);
    static void Stop();
};

}
