#pragma once

#include <string>

#include "runtime/exception.h"
#include "runtime/list.h"

namespace Extension::Lumo3D::Cdn {

/// One failed step of a load. Loads record these rather than throw them; the message is "WWWF:" and a short detail.
class WWWException : public Exception {
public:
    explicit WWWException(const std::string& detail, std::source_location origin = std::source_location::current())
        : Exception("WWWF:" + detail, origin) {}

    /// The plain message.
    const std::string& Summary() const { return Message(); }
    /// The message with ", AT:" and the place, when there is one.
    std::string Detailed() const { return at.empty() ? Message() : Message() + ", AT:" + at; }
    std::string GetString(bool detail) const { return detail ? Detailed() : Summary(); }

    const List<std::string>& Uris() const { return uris; }
    const std::string& At() const { return at; }
    const std::string& Filename() const { return filename; }
    void SetUris(List<std::string> value) { uris = std::move(value); }
    void SetAt(std::string value) { at = std::move(value); }
    void SetFilename(std::string value) { filename = std::move(value); }

private:
    List<std::string> uris;
    std::string at;
    std::string filename;
};

/// The response check refused the response.
class InvalidException : public WWWException {
public:
    InvalidException() : WWWException("Invalid") {}
};

/// "DeleteBack", "WriteBack", "DeleteDest" or "Rename", and the storage result code.
class StorageException : public WWWException {
public:
    explicit StorageException(const std::string& detail) : WWWException("IO:" + detail) {}
};

/// "EmptyAlgorithm" or "AlreadyInitTask".
class BadLogicException : public WWWException {
public:
    explicit BadLogicException(const std::string& detail) : WWWException("BadLogic:" + detail) {}
};

/// Something thrown inside a step, named by the kind of what was thrown and the place tag of the step.
class UnhandledException : public WWWException {
public:
    UnhandledException(const std::exception& error, const std::string& place);
};

}
