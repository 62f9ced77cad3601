/*
 * Keeps one ArtistIcon and one Artist for each table row, in services that fill a map by code on
 * opening and dispose its entries on closing. An artist looks up its icon while it is being
 * constructed, so the icon service has to open first. Songs are attached through AddMusic, and
 * opening the artist service asks the music side to attach those that were loaded earlier.
 */
#include "features/stage/model/artist.h"

#include "content/domain/code/config_code.h"
#include "content/params/cdn_download_file_helper.h"
#include "content/services/config.h"
#include "content/services/locale.h"
#include "core/analytics/client_error_log_handler.h"
#include "core/data/model.h"
#include "features/stage/model/music.h"
#include "runtime/text/strings.h"

namespace Program::Model::Service::Content {

using CdnHelper::CdnDownloadFileHelper;
using CdnHelper::CdnDownloadFileType;
using Domain::Asset::ArtistData;
using Domain::Asset::ArtistIconData;
using Implement::AnalystClientErrorCode;
using Implement::ClientErrorLogHandler;

ArtistIcon::ArtistIcon(Ref<ArtistIconData> row) : assetModel(std::move(row)) {
    // The bundle has to exist and be initialised before the two sprites can be added to it.
    cdnContent = MakeRef<CdnHelper::CdnDownloadContent>();
    cdnContent->Init();
    smallIcon = MakeRef<CdnHelper::CdnSprite>(
        CdnDownloadFileHelper::CreateParam(CdnDownloadFileType::SpriteSmallArtistIcon, assetModel.Get()));
    largeIcon = MakeRef<CdnHelper::CdnSprite>(
        CdnDownloadFileHelper::CreateParam(CdnDownloadFileType::SpriteLargeArtistIcon, assetModel.Get()));
    cdnContent->Add(smallIcon);
    cdnContent->Add(largeIcon);
}

Ref<ArtistIcon> ArtistIcon::GetContent(int64_t code) { return Singleton().map.GetOrDefault(code); }

void ArtistIcon::Dispose() {
    if (cdnContent) cdnContent->Release();
    if (smallIcon) smallIcon->Unload();
    assetModel = nullptr;
    smallIcon = nullptr;
}

void ArtistIcon::Service::OpenSingleton() {
    for (const Ref<ArtistIconData>& row : MVC::Model<int64_t, ArtistIconData>::Values()) {
        // Null rows are skipped, and when two rows share a code the first one wins.
        if (row && !map.ContainsKey(row->code)) map.Add(row->code, MakeRef<ArtistIcon>(row));
    }
    const double averageSize = Config::GetDouble(Domain::Code::ConfigCode::CDN_CHECK_STORAGE_ARTIST_ICON, 6.1, true);
    // The source is a function that reads the map when called, not a copy taken now. It holds a
    // handle to the service and returns an empty list once that is gone.
    downloadContents->Init(averageSize, CdnHelper::CdnDownloadContentsBundle<int64_t, ArtistIcon>::MapSource(
                                            [self = ::Handle<Service>(this)] {
                                                List<std::pair<int64_t, Ref<ArtistIcon>>> pairs;
                                                if (self) {
                                                    for (const auto& [code, icon] : self->map) pairs.Add({code, icon});
                                                }
                                                return pairs;
                                            }));
}

void ArtistIcon::Service::CloseSingleton() {
    downloadContents->Release();
    for (const auto& [code, icon] : map) icon->Dispose();
    map.Clear();
}

Artist::Artist(Ref<ArtistData> row) : assetModel(std::move(row)) {
    // With the icon service closed the artist simply gets no icon, and nothing here looks for it
    // again later.
    if (ArtistIcon::IsOpened()) artisticon = ArtistIcon::GetContent(assetModel->iconCode);
}

Ref<Artist> Artist::GetContent(int64_t code) { return Singleton().map.GetOrDefault(code); }

List<Ref<Artist>> Artist::Datas() { return Singleton().map.Values(); }

// A null song is logged and not added. One new song is enough to set hasNew, and later songs that
// are not new leave it set.
void Artist::AddMusic(const Ref<Music>& music) {
    if (!music) {
        ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::Artist_AddMusic_Null_Music);
        return;
    }
    musics.Add(music);
    if (music->IsNew()) hasNew = true;
}

std::string Artist::NameMain() const {
    const std::string name = assetModel ? Locale::Get(assetModel->nameLocale, "") : std::string();
    // Takes the part before the first bracket, trimmed: "Luna (Moon)" gives "Luna". Without a
    // bracket find returns npos, and the minimum cuts that down to the full length.
    return Trim(std::string_view(name).substr(0, std::min(name.find('('), name.size())));
}

std::string Artist::NameSub() const {
    const std::string name = assetModel ? Locale::Get(assetModel->nameLocale, "") : std::string();
    const size_t open = name.find('(');
    // Keeps the brackets, so "Luna (Moon)" gives "(Moon)"; a name without one gives an empty
    // string.
    return open == std::string::npos ? std::string() : name.substr(open);
}

void Artist::Dispose() {
    musics.Clear();
    assetModel = nullptr;
}

void Artist::Service::OpenSingleton() {
    for (const Ref<ArtistData>& row : MVC::Model<int64_t, ArtistData>::Values()) {
        if (row && !map.ContainsKey(row->code)) map.Add(row->code, MakeRef<Artist>(row));
    }
    // The service counts as open already, so songs that opened before find their artists now.
    Music::TryMountToArtist();
}

void Artist::Service::CloseSingleton() {
    // Disposed one by one before the map is cleared, because others may still hold references to
    // an artist and would otherwise keep its songs alive.
    for (const auto& [code, artist] : map) artist->Dispose();
    map.Clear();
}

}
