/*
 * Builds the command line of a zenity file chooser, runs it as a child process and returns the
 * path it prints. The filters first become one NUL-separated text, which is then cut up again into
 * a --file-filter word for each name and pattern. The calling thread blocks until the dialog has
 * closed. A failed start throws, while a cancel comes back as an empty string.
 */
#include "tools/qa/windows_dialog.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/exception.h"

extern char** environ;

namespace Program::Core::Util {

namespace {

// Both tables are indexed by the number of the Filter value, so their order must follow the enum:
// png is 2 and picks "PNG (*.png)" here and "png" below. A new filter needs an entry in both.
constexpr std::array<std::string_view, 6> filterNames = {
    "All", "Text (*.txt)", "PNG (*.png)", "Jpeg (*.jpg)", "SEQ (*.seq)", "MiniaudioFx (*.mfx)",
};
constexpr std::array<std::string_view, 6> filterExtensions = {"all", "txt", "png", "jpg", "seq", "mfx"};

/// The dialog's words for each pair of the filter text: "PNG (*.png) | *.png".
std::vector<std::string> FilterArguments(const std::string& filterText) {
    std::vector<std::string> parts;
    // "PNG (*.png)\0*.png\0" gives two parts; the last NUL puts begin at the end of the text, so
    // no empty third part follows.
    for (size_t begin = 0; begin < filterText.size();) {
        const size_t end = filterText.find('\0', begin);
        parts.push_back(filterText.substr(begin, end - begin));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    std::vector<std::string> arguments;
    // A name left without a pattern at the end is dropped.
    for (size_t pair = 0; pair + 1 < parts.size(); pair += 2) {
        arguments.push_back("--file-filter=" + parts[pair] + " | " + parts[pair + 1]);
    }
    return arguments;
}

/// Runs the dialog program and gives its exit code, with what it printed in `output`.
int Run(std::vector<std::string> words, std::string& output) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw IOException(std::string("the file dialog has no pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    std::vector<char*> arguments;
    // These pointers lead into the strings of words, which must stay unchanged until the spawn
    // call has returned.
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t id = 0;
    // The call returns its error number, so the message below is made from that and not from
    // errno.
    const int failure = posix_spawnp(&id, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its write end, or the read loop would never see the end of the
    // output.
    close(pipeEnds[1]);
    if (failure != 0) {
        close(pipeEnds[0]);
        throw NotSupportedException(std::string("no file dialog on this system: ") + std::strerror(failure));
    }
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        output.append(buffer, static_cast<size_t>(got));
    }
    // Output is drained before the wait, since a child blocked on a full pipe would never exit.
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(id, &status, 0) < 0 && errno == EINTR) {}
    // A child ended by a signal has no exit code and gives -1, which Show treats like a cancel.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}

std::string WindowsDialog::GetFilterString(const List<Filter>& filters) {
    std::string text;
    for (const Filter filter : filters) {
        const auto index = static_cast<size_t>(filter);
        text.append(filterNames.at(index));
        text.push_back('\0');
        text.append("*.");
        text.append(filterExtensions.at(index));
        text.push_back('\0');
    }
    return text;
}

std::string WindowsDialog::Show(WindowStyle wndStyle, const List<Filter>& filters, const std::string& defaultFolder,
                                const std::string& defaultFileName) {
    std::vector<std::string> words = {"zenity", "--file-selection"};
    if (wndStyle == WindowStyle::Save) words.emplace_back("--save");
    // A folder alone must end in a slash, or the dialog takes its last part for a file name.
    std::string start = defaultFolder.empty() || defaultFolder.ends_with('/') ? defaultFolder : defaultFolder + "/";
    start += defaultFileName;
    if (!start.empty()) words.push_back("--filename=" + start);
    for (std::string& argument : FilterArguments(GetFilterString(filters))) words.push_back(std::move(argument));

    std::string output;
    // The dialog ends with 1 on a cancel or a closed window, and with 127 when the shell could not find it.
    const int code = Run(std::move(words), output);
    if (code == 127) throw NotSupportedException("no file dialog on this system");
    if (code != 0) return "";
    while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
    return output;
}

}
