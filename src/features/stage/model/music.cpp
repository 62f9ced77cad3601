/*
 * Builds a song object from each data row, with the downloadable audio and chart files that the
 * row names, and plays a song's preview on the background-music channel. The service fills its map
 * when it opens, hands the same songs to a download bundle and then tries to list them under their
 * artists. That last step needs the artist service too, so it can be called again until both are
 * open. The preview looks a song up by code and plays the file its audio object points to.
 */
#include "features/stage/model/music.h"

#include "content/domain/code/config_code.h"
#include "content/images/folder.h"
#include "content/params/cdn_download_file_helper.h"
#include "content/services/config.h"
#include "core/data/model.h"
#include "features/stage/model/artist.h"
#include "runtime/format.h"
#include "runtime/log.h"

namespace Program::Model::Service::Content {

using CdnHelper::CdnDownloadFileHelper;
using CdnHelper::CdnDownloadFileType;
using Domain::Asset::MusicData;

// The row must not be null, as it is read at once. A song whose location has no folder keeps an
// initialised but empty download content, a null audio and no charts.
Music::Music(Ref<MusicData> row) : assetModel(std::move(row)) {
    cdnContents = MakeRef<CdnHelper::CdnDownloadContent>();
    cdnContents->Init();
    if (Folder::GetLocation(assetModel->location).empty()) return;
    if (!assetModel->v3_audio.empty()) {
        audio = MakeRef<CdnHelper::CdnAudio>(
            CdnDownloadFileHelper::CreateParam(CdnDownloadFileType::AudioMusic, assetModel.Get()));
        cdnContents->Add(audio);
    }
    constexpr int charts = std::extent_v<decltype(SUB_NAMES)>;
    // The clamp ties the chart count to the suffix list: a patternCount of 7 gives five charts,
    // and -1 gives none.
    for (int index = 0; index < std::clamp(assetModel->patternCount, 0, charts); ++index) {
        const auto chart = MakeRef<CdnHelper::CdnBytes>(
            CdnDownloadFileHelper::CreateParam(CdnDownloadFileType::BytesMusic, assetModel.Get(), index));
        patterns.Add(chart);
        cdnContents->Add(chart);
    }
}

int Music::DataCount() { return Singleton().map.Count(); }

List<Ref<Music>> Music::Datas() { return Singleton().map.Values(); }

Ref<Music> Music::GetData(int64_t code) { return Singleton().map.GetOrDefault(code); }

int64_t Music::GetArtistCode(int index) const {
    return index >= 0 && index < ArtistCount() ? assetModel->artistCode[index] : -1;
}

void Music::TryMountToArtist() {
    // Returning before the flag is set leaves the mounting open for a later call. Once set, the
    // flag keeps a repeated call from adding the songs twice.
    if (!IsOpened() || !Artist::IsOpened()) return;
    auto& self = Singleton();
    if (self.isMountedArtist) return;
    self.isMountedArtist = true;
    for (const auto& [code, music] : self.map) {
        for (int index = 0; index < music->ArtistCount(); ++index) {
            // An artist code without an artist is skipped, and the song's other artists still get
            // it.
            if (const Ref<Artist> artist = Artist::GetContent(music->GetArtistCode(index))) artist->AddMusic(music);
        }
    }
}

void Music::Dispose() {
    assetModel = nullptr;
    if (cdnContents) cdnContents->Release();
}

void Music::Service::OpenSingleton() {
    for (const Ref<MusicData>& row : MVC::Model<int64_t, MusicData>::Values()) {
        if (row && !map.ContainsKey(row->code)) map.Add(row->code, MakeRef<Music>(row));
    }
    const double averageSize = Config::GetDouble(Domain::Code::ConfigCode::CDN_CHECK_STORAGE_MUSIC, 143, true);
    downloadContents->Init(averageSize, CdnHelper::CdnDownloadContentsBundle<int64_t, Music>::MapSource(
                                            [self = ::Handle<Service>(this)] {
                                                List<std::pair<int64_t, Ref<Music>>> pairs;
                                                if (self) {
                                                    for (const auto& [code, music] : self->map) pairs.Add({code, music});
                                                }
                                                return pairs;
                                            }));
    // Must follow the filling of the map: the walk marks the mounting as done even if it finds no
    // songs.
    TryMountToArtist();
}

void Music::Service::CloseSingleton() {
    downloadContents->Release();
    for (const auto& [code, music] : map) music->Dispose();
    map.Clear();
}

bool PrelisteningManager::Play(int64_t musicCode) {
    // Stopping comes before the lookup, so a preview that fails still ends the music that was
    // playing.
    if (BgmManager::IsPlaying()) BgmManager::Stop(true);
    const Ref<Music> music = Music::IsOpened() ? Music::GetData(musicCode) : nullptr;
    // The shipped copy of a song that has one, as its play uses, so that a damaged download never silences it.
    const std::string uri = music && music->Audio() ? music->Audio()->PlayUri() : std::string();
    // An empty address covers a closed song service, an unknown code and a song without audio
    // alike.
    if (uri.empty()) {
        Log::Warning(Format("[PrelisteningAudio.Manager : Play] music error. code: {0}", musicCode));
        return false;
    }
    return BgmManager::Play(BgmManager::AudioPathType::MusicDownload, uri, false, false, true, music);
}

void PrelisteningManager::Stop() { BgmManager::Stop(true); }

}
