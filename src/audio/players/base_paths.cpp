/*
 * Brings base folder paths into one form at construction, then relies on that form both to join
 * names to them and to tell which folder a path lies in. A refused name gives an empty text, which
 * callers must test for before they open anything.
 */
#include "audio/players/base_paths.h"

#include "audio/sound/audio_log.h"
#include "runtime/text/strings.h"

namespace Vorl::Wrapper {
namespace {

std::string WithForwardSlashes(std::string_view path) { return Replace(path, "\\", "/"); }

bool StaysInside(std::string_view name) {
    // Only a whole segment counts: "a/../b" is refused, while "a..b" passes.
    return name.find('\0') == name.npos && !SplitAny(name, "/\\").Contains("..");
}

}

BasePaths::BasePaths(List<Element> elements) : elems(std::move(elements)) {
    for (Element& element : elems) {
        element.path = WithForwardSlashes(element.path);
        // The closing slash keeps Find from taking "music2/a" for a path inside "music".
        if (!element.path.ends_with('/') && !element.path.ends_with(':')) element.path += '/';
    }
}

int BasePaths::Find(std::string_view path) const {
    const std::string wanted = WithForwardSlashes(path);
    // The first match wins, so an inner folder must be listed before the one that holds it.
    return elems.FindIndex([&](const Element& element) { return wanted.starts_with(element.path); });
}

std::string BasePaths::GetFilenameWithoutDirectory(std::string_view filename) {
    const size_t slash = filename.rfind('/');
    return std::string(slash == filename.npos ? filename : filename.substr(slash + 1));
}

std::string BasePaths::ToFilename(int pathType, std::string_view name, std::string_view ext) const {
    if (!elems.HasIndex(pathType) || !StaysInside(name)) {
        MiniAudio::Log::Print(LogType::Error, "FOLDER:BAD_PATH:TYPE:{0}, NAME:{1}", pathType, name);
        return {};
    }
    const Element& element = elems[pathType];
    return std::string(element.path).append(name).append(ext.empty() ? element.ext : ext);
}

Folder::Folder(const List<std::string>& paths)
    : bases(paths.Map([](const std::string& path) {
          // BasePaths would leave a closing colon as it is.
          return BasePaths::Element{.path = path.ends_with(':') ? path + '/' : path};
      })) {}

List<std::string> Folder::Paths() const {
    return bases.Elements().Map([](const BasePaths::Element& element) { return element.path; });
}

}
