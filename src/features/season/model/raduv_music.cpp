/*
 * Joins a mode row to its song and gathers songs per artist; adding only appends, so sorting has
 * to follow the last addition.
 */
#include "features/season/model/raduv_music.h"

#include "core/analytics/client_error_log_handler.h"

namespace Program::Model::Service::Content {

using Domain::Type::AnalystClientErrorCode;

// The lookup reads assetModel because row is already moved from; this needs assetModel declared
// before music.
RaduvMusic::RaduvMusic(Ref<Domain::Asset::RaduvModeData> row)
    : assetModel(std::move(row)), music(assetModel && Music::IsOpened() ? Music::GetData(assetModel->musicCode) : nullptr) {}

void RaduvMusic::Dispose() {
    assetModel = nullptr;
    music = nullptr;
}

void RaduvArtist::AddMusic(const Ref<RaduvMusic>& music) {
    if (!music) return Implement::ClientErrorLogHandler::OnErrorLog(AnalystClientErrorCode::RaduvArtist_AddMusic_Null_Music);
    // Leaving here also keeps an unexposed new song from setting hasNew.
    if (!music->Expose()) return;
    musics.Add(music);
    if (music->IsNew()) hasNew = true;
}

void RaduvArtist::SortMusic() {
    musics.Sort([](const Ref<RaduvMusic>& left, const Ref<RaduvMusic>& right) { return left->OrderBy() < right->OrderBy(); });
}

void RaduvArtist::Dispose() {
    musics.Clear();
    artist = nullptr;
}

}
