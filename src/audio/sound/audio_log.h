#pragma once

#include "audio/sound/mini_audio.h"
#include "runtime/delegate.h"
#include "runtime/format.h"
#include "runtime/time/date_time.h"

namespace Vorl {

enum class LogType { Verbose, Error };

/// Where the messages of the sound code go. Without an output for its type a message is not even formatted.
class MiniAudio::Log {
public:
    using Function = Delegate<void(const std::string&)>;

    static void Set(LogType logType, Function func);
    static Function Get(LogType logType);
    static bool Contains(LogType logType) { return static_cast<bool>(Get(logType)); }

    template <class... Args>
    static void Print(LogType logType, std::string_view format, const Args&... args) {
        if (const Function output = Get(logType)) output(Format(format, args...));
    }
};

struct ErrorData {
    std::string msg;
    int ret = 0;
    PlayType playType = PlayType::None;
    int handle = 0;
    std::string uri;
    DateTime time;

    std::string ToString() const;
};

/// Keeps the failed opens and plays for a developer to look at, while it is enabled.
class MiniAudio::Error {
public:
    static bool Enabled();
    static void SetEnabled(bool value);

    static void Append(ErrorData error);
    static void AppendByAudio(const MiniAudio& audio, int ret, std::string msg);
    static void AppendByMessage(std::string msg) { Append({.msg = std::move(msg)}); }

    static int Count() { return GetAll().Count(); }
    /// An empty record for a bad index.
    static ErrorData Get(int index) { return GetAll().GetOrDefault(index); }
    static const List<ErrorData>& GetAll();
    static void Clear();
};

}
