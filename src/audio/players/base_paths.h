#pragma once

#include <string>
#include <string_view>

#include "runtime/list.h"

namespace Vorl::Wrapper {

/// Turns a sound given as a path type and a name into a URI. The path type is the index of a base folder.
class BasePaths : public Object {
public:
    struct Element {
        std::string path;
        /// Added to names that are given no other; may be empty.
        std::string ext;
    };

    explicit BasePaths(List<Element> elements);

    /// Each path with forward slashes, ending in '/' or ':'.
    const List<Element>& Elements() const { return elems; }
    /// The first element whose path begins this one, or -1.
    int Find(std::string_view path) const;
    static std::string GetFilenameWithoutDirectory(std::string_view filename);

    /// Downloaded stories supply both, so an unknown path type and a name that climbs out of its folder are logged and
    /// give an empty text.
    std::string ToFilename(int pathType, std::string_view name, std::string_view ext = {}) const;
    void Dispose() { elems.Clear(); }

private:
    List<Element> elems;
};

/// BasePaths without extensions, where every path ends in '/'.
class Folder : public Object {
public:
    explicit Folder(const List<std::string>& paths);

    List<std::string> Paths() const;
    int Find(std::string_view filePath) const { return bases.Find(filePath); }
    static std::string GetFileName(std::string_view filePath) {
        return BasePaths::GetFilenameWithoutDirectory(filePath);
    }
    std::string GetPath(int pathType, std::string_view name) const { return bases.ToFilename(pathType, name); }
    void Dispose() { bases.Dispose(); }

private:
    BasePaths bases;
};

}
