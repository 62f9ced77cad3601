/*
 * Compares a hash of each step's inputs with the one in the ledger, runs the steps that differ on
 * a thread pool and records what they made. Run is called once per stage and RemoveLeftovers after
 * the last. The seen steps, file makers and errors add up over the stages, so a clash between two
 * stages is found as well. The jobs touch only their own output and error; the ledger is changed
 * on the calling thread alone.
 */
#include "pack/builder.h"

#include <algorithm>
#include <deque>

#include <fmt/format.h>

#include "pack/source_error.h"
#include "runtime/crypto/crypto.h"
#include "runtime/crypto/encoding.h"
#include "runtime/json/json.h"
#include "runtime/system/file.h"
#include "runtime/system/thread_pool.h"

namespace Pack {

namespace {

constexpr const char* LedgerName = ".ledger.json";
/// The ledger entry, of no step, that keeps the earlier files of rebuilt steps until the leftovers are removed.
constexpr const char* Superseded = "";

/// From names and bytes, never from times: switching branches back and forth builds nothing that has not changed.
std::string Fingerprint(const Step& step) {
    std::string digests;
    for (const std::filesystem::path& input : step.inputs) {
        for (const auto& file : std::filesystem::is_directory(input) ? FilesBelow(input) : std::vector{input}) {
            // The path starts with the input's own name, as in "maps/x.xml", so moving the whole
            // checkout changes nothing. The zero byte keeps the name apart from the digest that
            // follows.
            digests += file.lexically_relative(input.parent_path()).string() + '\0';
            // A file that cannot be read adds its name alone, so the fingerprint changes once its
            // bytes are there.
            if (const auto bytes = File::TryReadAll(file)) digests += Crypto::Sha256(*bytes);
        }
    }
    return Crypto::ToHex(Crypto::Sha256(digests));
}

// Refers to a step in the vector given to Builder::Run, which must outlive the job.
struct Job {
    const Step& step;
    std::string fingerprint;
    StepOutput output;
    std::string error;

    void Run() {
        try {
            step.run(output);
        } catch (const SourceError& failure) {
            // A SourceError is built with its file and line, so its text is used unchanged; other
            // exceptions get the step's name in front.
            error = failure.what();
        } catch (const std::exception& failure) {
            error = fmt::format("{}: error: {}", step.name, failure.what());
        }
    }
};

}

Builder::Builder(std::filesystem::path content, int threadCount)
    : content(std::move(content)), threadCount(threadCount) {
    LoadLedger();
}

bool Builder::Run(const std::vector<Step>& steps) {
    std::deque<Job> jobs;
    for (const Step& step : steps) {
        if (!seenSteps.insert(step.name).second) {
            errors.push_back(fmt::format("{}: error: two steps have this name", step.name));
            continue;
        }
        std::string fingerprint = Fingerprint(step);
        // A step that is new to the ledger gets an empty fingerprint here, which never equals a
        // real one, so it runs.
        Entry& entry = ledger[step.name];
        if (IsCurrent(entry, fingerprint)) {
            ClaimFiles(step.name, entry.files);
        } else {
            // Only the fingerprint goes. The file names stay, so that what the earlier run made
            // can still be found and removed.
            entry.fingerprint.clear();
            jobs.push_back({step, std::move(fingerprint), StepOutput(content), {}});
        }
    }
    if (jobs.empty()) return errors.empty();

    // Saved first, so that the half-written files of an interrupted run never pass as current.
    SaveLedger();
    {
        // The pool has its own block because its jobs must have ended before the loop below reads
        // their results.
        ThreadPool pool(threadCount);
        for (Job& job : jobs) pool.Run([&job] { job.Run(); });
    }
    for (const Job& job : jobs) {
        Entry& entry = ledger[job.step.name];
        if (job.error.empty()) {
            // Keeps the old names in the ledger. If a step made a and b and now makes only a, b
            // has no maker and RemoveLeftovers deletes it, while a is spared.
            ledger[Superseded].files.merge(entry.files);
            entry = {job.fingerprint, job.output.Names()};
            ClaimFiles(job.step.name, entry.files);
        } else {
            // Old and new names are both kept, and the fingerprint is still empty, so the step
            // runs again next time.
            entry.files.insert(job.output.Names().begin(), job.output.Names().end());
            errors.push_back(job.error);
        }
        ++runCount;
    }
    SaveLedger();
    return errors.empty();
}

void Builder::RemoveLeftovers() {
    // The Superseded entry counts as gone too, as its name is not that of a step.
    const auto isGone = [&](const auto& entry) { return !seenSteps.contains(entry.first); };
    for (const auto& entry : ledger)
        for (const std::string& file : entry.second.files)
            if (isGone(entry) && !makers.contains(file)) std::filesystem::remove(content / file);
    // Saved only after the files are deleted: if that is interrupted, the ledger still names them
    // for the next run.
    if (std::erase_if(ledger, isGone) > 0) SaveLedger();
}

bool Builder::IsCurrent(const Entry& entry, const std::string& fingerprint) const {
    // Outputs are checked for existence, not content. A step that made no files passes on its
    // fingerprint alone.
    return entry.fingerprint == fingerprint &&
           std::ranges::all_of(entry.files, [&](const std::string& file) { return File::Exists(content / file); });
}

void Builder::ClaimFiles(const std::string& step, const std::set<std::string>& files) {
    for (const std::string& file : files) {
        const auto [maker, isFirst] = makers.emplace(file, step);
        if (isFirst) continue;
        errors.push_back(fmt::format("{}: error: {} is also made by {}", step, file, maker->second));
        // Either may have written last.
        ledger[step].fingerprint.clear();
        ledger[maker->second].fingerprint.clear();
    }
}

void Builder::LoadLedger() {
    try {
        const Json saved = Json::Parse(File::TryReadAll(content / LedgerName).value_or("{}"));
        for (const auto& [name, value] : saved.Members()) {
            Entry& entry = ledger[name];
            entry.fingerprint = value["fingerprint"].As<std::string>();
            for (const Json& file : value["files"].Items()) entry.files.insert(file.As<std::string>());
        }
    } catch (const JsonException&) {
        // A damaged ledger only costs a full build.
        ledger.clear();
    }
}

void Builder::SaveLedger() const {
    Json saved = Json::Object();
    for (const auto& [name, entry] : ledger) {
        Json files = Json::Array();
        for (const std::string& file : entry.files) files.Add(file);
        saved.Set(name, Json::Object({{"fingerprint", entry.fingerprint}, {"files", files}}));
    }
    File::WriteAtomic(content / LedgerName, saved.ToIndentedString());
}

}
