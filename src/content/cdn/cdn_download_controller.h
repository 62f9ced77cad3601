#pragma once

#include "content/cdn/cdn_download_contents_bundle.h"
#include "runtime/ordered_set.h"

namespace Program::Model::Service::Content::CdnHelper {

/// Every content table's bundle, for the download popup: the totals of what is not downloaded yet, and one download of
/// it all with one progress and one way to stop it. The application opens it at start-up; the content services
/// register their bundles as they open.
class CdnDownloadController {
public:
    static void Open();
    /// A running download goes on.
    static void Close();
    static bool IsOpened();

    /// A bundle that is already known is ignored.
    static void AddBundle(const Ref<ICdnDownloadContentsBundle>& bundle);
    static void RemoveBundle(const Ref<ICdnDownloadContentsBundle>& bundle);
    static List<Ref<ICdnDownloadContentsBundle>> Bundles();

    /// Recomputes the totals; nothing while closed.
    static void Collect();
    static bool IsCollected();
    static int DownloadcontentsCount();
    /// In kilobytes.
    static double TotalDownloadSize();

    /// Collects first when the totals are stale. With nothing left to download it succeeds at once, and while another
    /// download runs it fails at once. Each bundle's share of the progress is its share of the size, or of the count
    /// when no size is known. A failed bundle stops the others.
    static void Download(Delegate<void(float)> progressCallback, Delegate<void(bool)> doneCallback);
    static bool IsDownloading();
    /// The download ends without answering its caller. Files already handed to the file cache still arrive.
    static void ForceStop();
};

}
