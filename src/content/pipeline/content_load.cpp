/*
 * Loads files as bytes from a kept copy or a web request, and hands out a group's loads as they
 * finish. Work after the download happens on polling: IsDone, also reached through Progress and
 * Cancel, notices that the request has ended and runs Finish, which stores the bytes and writes
 * the copy. Until someone polls, nothing is kept. That is why the const methods change mutable
 * fields.
 */
#include "content/pipeline/content_load.h"

#include "engine/web/web_request.h"
#include "runtime/format.h"
#include "runtime/system/file.h"

namespace Program::Model::Service {

ContentLoad::ContentLoad(std::string url, std::string file, std::string version)
    : url(std::move(url)), file(std::move(file)), version(std::move(version)) {}

ContentLoad::~ContentLoad() {
    if (request) request->Abandon();
}

Ref<ContentLoad> ContentLoad::FromNet(std::string url) { return FromFileOrNet(std::move(url), {}, {}); }

Ref<ContentLoad> ContentLoad::FromFileOrNet(std::string url, std::string file, std::string version) {
    auto load = MakeRef<ContentLoad>(std::move(url), std::move(file), std::move(version));
    if (!load->file.empty() && ExistsFile(load->file, load->version)) {
        // A copy that cannot be read, though its mark matches, falls through to the network.
        if (auto copy = File::TryReadAll(load->file)) {
            load->bytes = std::move(*copy);
            load->isDone = true;
            return load;
        }
    }
    load->request = Engine::WebRequest::Get(load->url);
    return load;
}

bool ContentLoad::ExistsFile(const std::string& file, const std::string& version) {
    if (!File::Exists(file)) return false;
    const auto mark = File::TryReadAll(MarkFilename(file));
    // The match is exact: for version "7" the mark must hold "7" and nothing more. A missing mark
    // counts as not current.
    return mark && *mark == version;
}

void ContentLoad::RemoveFile(const std::string& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::filesystem::remove(MarkFilename(file), ignored);
}

bool ContentLoad::IsDone() const {
    if (!isDone && request && request->IsDone()) Finish();
    return isDone;
}

float ContentLoad::Progress() const {
    if (IsDone()) return 1;
    return request ? request->Progress() : 0;
}

void ContentLoad::Cancel() {
    // This poll also finishes a request that has already ended, so its result is kept and not
    // turned into a cancellation.
    if (IsDone()) return;
    request->Abandon();
    Fail("CANCELLED");
}

void ContentLoad::Finish() const {
    // Taking the request out of the field first means that it is finished once and released on
    // every way out.
    const Ref<Engine::WebRequest> done = std::exchange(request, nullptr);
    if (!done->Error().empty()) return Fail(done->Error());
    bytes = done->Body();
    if (!file.empty()) {
        try {
            // The mark goes first and last: a crash between the two leaves a copy that is never taken as current.
            std::error_code ignored;
            std::filesystem::remove(MarkFilename(file), ignored);
            File::WriteAtomic(file, bytes);
            File::WriteAtomic(MarkFilename(file), version);
        } catch (const std::exception& failure) {
            // A download that cannot be written counts as failed, and Fail drops the bytes that
            // had arrived.
            return Fail(Describe(failure));
        }
    }
    isDone = true;
}

void ContentLoad::Fail(std::string reason) const {
    // Built before the move below, which empties reason.
    detailError = Format("URL:{0}, FILE:{1}, ERROR:{2}", url, file, reason);
    error = std::move(reason);
    bytes.clear();
    isDone = true;
}

}

namespace Program::Model::Service {

ContentLoadWaiter::ContentLoadWaiter(List<Ref<ContentLoad>> loads) : loads(std::move(loads)) {
    // Counts the member, since the parameter of the same name has been moved from.
    for (int index = 0; index < this->loads.Count(); ++index) isHanded.Add(false);
}

// Of several loads finished between two calls, the lowest position goes first: if 2 ends alone and
// then 0 and 1 together, the calls give 2, 0, 1, then -1.
int ContentLoadWaiter::NextFinished() {
    for (int index = 0; index < loads.Count(); ++index) {
        if (isHanded[index] || !loads[index]->IsDone()) continue;
        isHanded[index] = true;
        ++handed;
        return index;
    }
    return -1;
}

float ContentLoadWaiter::Progress() const {
    // An empty group counts as complete, which also avoids dividing by zero. Otherwise it is the
    // mean: loads at 1 and 0.5 give 0.75.
    if (loads.IsEmpty()) return 1;
    float sum = 0;
    for (const Ref<ContentLoad>& load : loads) sum += load->Progress();
    return sum / static_cast<float>(loads.Count());
}

void ContentLoadWaiter::Cancel() {
    // Cancelled loads become done with an error, so NextFinished still hands them out.
    for (const Ref<ContentLoad>& load : loads) load->Cancel();
}

}
