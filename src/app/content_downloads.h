#pragma once

#include "popup/content/resource_download_pop.h"

namespace Program {

/// The download popup's view of the content files: every content table's bundle, through the download controller.
class ContentDownloads : public Presents::PopupController::IContentDownloads {
public:
    void Collect() override;
    int DownloadContentsCount() override;
    double TotalDownloadSize() override;
    void Download(Delegate<void(float)> progress, Delegate<void(bool)> done) override;
    void ForceStop() override;
};

}
