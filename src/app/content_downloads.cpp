/*
 * Forwards each call of the download popup to the static CdnDownloadController and holds nothing
 * itself, so the count, the size and a running download belong to the controller and not to this
 * object.
 */
#include "app/content_downloads.h"

#include "content/cdn/cdn_download_controller.h"

namespace Program {

using Model::Service::Content::CdnHelper::CdnDownloadController;

void ContentDownloads::Collect() { CdnDownloadController::Collect(); }

int ContentDownloads::DownloadContentsCount() { return CdnDownloadController::DownloadcontentsCount(); }

double ContentDownloads::TotalDownloadSize() { return CdnDownloadController::TotalDownloadSize(); }

void ContentDownloads::Download(Delegate<void(float)> progress, Delegate<void(bool)> done) {
    CdnDownloadController::Download(std::move(progress), std::move(done));
}

void ContentDownloads::ForceStop() { CdnDownloadController::ForceStop(); }

}
