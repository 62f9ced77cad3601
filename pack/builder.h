#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "pack/step.h"

namespace Pack {

/// Runs the steps that are out of date. A ledger in the content folder remembers what each read and wrote.
class Builder {
public:
    Builder(std::filesystem::path content, int threadCount);

    /// Runs one stage's steps side by side and returns when all have ended; a later stage may read their files.
    /// One step's failure does not stop the others, so that a run shows every mistake. False if any has failed.
    bool Run(const std::vector<Step>& steps);
    /// Call after the last stage has succeeded: deletes the files of earlier runs that no step makes any more.
    void RemoveLeftovers();

    const std::vector<std::string>& Errors() const { return errors; }
    int RunCount() const { return runCount; }

private:
    struct Entry {
        /// Of the inputs; empty from the step's start until it has succeeded.
        std::string fingerprint;
        std::set<std::string> files;
    };

    bool IsCurrent(const Entry& entry, const std::string& fingerprint) const;
    void ClaimFiles(const std::string& step, const std::set<std::string>& files);
    void LoadLedger();
    void SaveLedger() const;

    std::filesystem::path content;
    int threadCount;
    std::map<std::string, Entry> ledger;
    /// The steps of this run, and which of them makes each file.
    std::set<std::string> seenSteps;
    std::map<std::string, std::string> makers;
    std::vector<std::string> errors;
    int runCount = 0;
};

}
