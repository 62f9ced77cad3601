#pragma once

#include <functional>
#include <optional>
#include <string>

namespace STORAGE {

/// Where Storage keeps its files. An operation returns a detail code or throws.
class StorageBackend {
public:
    virtual ~StorageBackend() = default;

    virtual std::string Normalize(const std::string& path) const { return path; }
    /// Nothing for a path with fewer than two separators, whose folder is taken to exist.
    static std::optional<std::string> GetDirectoryName(const std::string& filename);
    /// The path with "/" for every separator and with "." and ".." worked out.
    static std::string AbsName(const std::string& filename);

    virtual bool ExistsDirectory(const std::string& dirname) const = 0;
    virtual int32_t CreateDirectory(const std::string& dirname) = 0;
    virtual int32_t DeleteDirectory(const std::string& dirname) = 0;
    virtual bool ExistsFile(const std::string& filename) const = 0;
    virtual int32_t WriteFile(const std::string& filename, const std::string& content) = 0;
    virtual int32_t ReadFile(const std::string& filename, std::string& content) = 0;
    virtual int32_t CopyFile(const std::string& source, const std::string& dest, bool overwrite) = 0;
    virtual int32_t MoveFile(const std::string& source, const std::string& dest) = 0;
    virtual int32_t DeleteFile(const std::string& filename) = 0;

    /// Runs the work of an asynchronous operation, which is made of the calls above.
    virtual void RunAsync(std::function<void()> work) = 0;
};

namespace Internal {

/// The device's file system. A write replaces its file in one step.
class Storage_File final : public StorageBackend {
public:
    bool ExistsDirectory(const std::string& dirname) const override;
    int32_t CreateDirectory(const std::string& dirname) override;
    int32_t DeleteDirectory(const std::string& dirname) override;
    bool ExistsFile(const std::string& filename) const override;
    int32_t WriteFile(const std::string& filename, const std::string& content) override;
    int32_t ReadFile(const std::string& filename, std::string& content) override;
    int32_t CopyFile(const std::string& source, const std::string& dest, bool overwrite) override;
    int32_t MoveFile(const std::string& source, const std::string& dest) override;
    int32_t DeleteFile(const std::string& filename) override;
    void RunAsync(std::function<void()> work) override;
};

/// For a platform without files: nothing exists, and every change is refused.
class Storage_Web final : public StorageBackend {
public:
    bool ExistsDirectory(const std::string&) const override { return false; }
    int32_t CreateDirectory(const std::string&) override { return Refuse(); }
    int32_t DeleteDirectory(const std::string&) override { return Refuse(); }
    bool ExistsFile(const std::string&) const override { return false; }
    int32_t WriteFile(const std::string&, const std::string&) override { return Refuse(); }
    int32_t ReadFile(const std::string&, std::string&) override { return Refuse(); }
    int32_t CopyFile(const std::string&, const std::string&, bool) override { return Refuse(); }
    int32_t MoveFile(const std::string&, const std::string&) override { return Refuse(); }
    int32_t DeleteFile(const std::string&) override { return Refuse(); }
    void RunAsync(std::function<void()> work) override { work(); }

private:
    static int32_t Refuse();
};

}

}
