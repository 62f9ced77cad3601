/*
 * Drives the network check and the content load from buttons and mirrors their state into labels.
 * Creation opens the services and wires the buttons; after that each frame updates the scene
 * services and redraws the labels from what the services report. The component keeps no state of
 * its own about the load, so the buttons and labels follow NetStat and Asset alone.
 */
#include "tools/scenes/asset_download_test.h"

#include "content/pipeline/asset.h"
#include "core/app/versions.h"
#include "core/files/app_storage.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "net/net_stat.h"
#include "runtime/format.h"
#include "tools/scenes/scene_services.h"

namespace Program::Test {

using Core::AppStorage;
using Core::NetStat;
using Model::Service::Asset;
using Model::Service::Versions;

// The class never assigns these handles and uses them unchecked, so they must be set before
// OnCreate runs.
REGISTER_COMPONENT(AssetDownloadTest, buttonReset, buttonStart, buttonStop, buttonDoDownload, checkAutoDownload,
                   textNetstat, textManifestError, textApistat, textApiError, textAssetStatus, textAssetError,
                   textAssetProgress, textAssetNeedDoDown);

namespace {

std::string OrNone(const std::string& error) { return error.empty() ? "None" : error; }

}

void AssetDownloadTest::OnCreate() {
    // The four services alone fetch nothing: the application's frame work runs the requests and the downloads.
    SceneServices::Open();
    if (!Versions::IsOpened()) Versions::Open();
    if (!AppStorage::IsOpened()) AppStorage::Open();
    if (!NetStat::IsOpened()) NetStat::Open();
    if (!Asset::IsOpened()) Asset::Open();

    buttonReset->OnClick().Add({this, &AssetDownloadTest::Reset});
    buttonStart->OnClick().Add({this, &AssetDownloadTest::Start});
    buttonStop->OnClick().Add([] { Asset::Stop(); });
    buttonDoDownload->OnClick().Add([] { Asset::MarkAsDoDownload(); });
}

// Closes in the reverse of the opening order, with the scene services last because they were
// opened first.
void AssetDownloadTest::OnDestroy() {
    Asset::Close();
    NetStat::Close();
    AppStorage::Close();
    Versions::Close();
    SceneServices::Close();
}

// Stops the content load before the network check restarts. It doesn't start the load again: that
// takes a press of the start button once the network is available.
void AssetDownloadTest::Reset() {
    Asset::Stop();
    NetStat::Stop();
    NetStat::Start();
}

// A running load is stopped first, so a second press begins afresh with the current setting of the
// toggle. Without a network the load stays stopped.
void AssetDownloadTest::Start() {
    Asset::Stop();
    if (NetStat::IsAvailable()) Asset::Start(checkAutoDownload->IsOn());
}

void AssetDownloadTest::OnFrame() {
    // With NetStat closed, the frame shows fixed texts and skips the service update as well.
    if (!NetStat::IsOpened()) return ShowClosed();
    SceneServices::Update();
    ShowOpen();
}

void AssetDownloadTest::ShowClosed() {
    textNetstat->SetText("NETSTAT:STATE:None");
    textManifestError->SetText("MANIFEST:ERROR:None");
    textApistat->SetText("API:STATE:None");
    textApiError->SetText("API:ERROR:None");
    textAssetStatus->SetText("ASSET:STATE:None");
    textAssetError->SetText("ASSET:ERROR:None");
    textAssetProgress->SetText("ASSET:LOAD:0.00 %");
    textAssetNeedDoDown->SetText("");
    buttonDoDownload->SetInteractable(false);
    buttonStop->SetInteractable(false);
    buttonStart->SetInteractable(false);
}

void AssetDownloadTest::ShowOpen() {
    const NetStat::ApiServer api = NetStat::GetApiServerInfo();
    textNetstat->SetText(Format("NETSTAT:STATE:{0}", NetStat::GetState()));
    textManifestError->SetText("MANIFEST:ERROR:" + OrNone(NetStat::GetManifest().GetError()));
    textApistat->SetText(Format("API:STATE:{0}", api.GetState()));
    textApiError->SetText("API:ERROR:" + OrNone(api.GetError()));
    const Asset::State state = Asset::GetState();
    textAssetStatus->SetText(Format("ASSET:STATE:{0}", state));
    // The error log is read only in the Except state; in other states the label says None.
    textAssetError->SetText("ASSET:ERROR:" + (state == Asset::State::Except ? OrNone(Asset::GetErrorLog()) : "None"));
    textAssetProgress->SetText(Format("ASSET:LOAD:{0:P}", Asset::Progress()));
    textAssetNeedDoDown->SetText(Asset::IsNeedDoDownload() ? "Do you want to download?" : "");
    // Start and stop both depend on the network, while reset is never disabled here, so the check
    // can be restarted at any time.
    const bool available = NetStat::IsAvailable();
    buttonStart->SetInteractable(available);
    buttonStop->SetInteractable(available);
    // The button can be pressed only while the load is asking for consent, the same condition that
    // shows the question above.
    buttonDoDownload->SetInteractable(Asset::IsNeedDoDownload());
}

}
