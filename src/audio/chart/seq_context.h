#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "audio/chart/seq_exception.h"
#include "native/sequencer/seq_codes.h"
#include "native/sequencer/seq_records.h"
#include "runtime/list.h"

namespace SEQ {

/// One chart opened in the sequencer library. It stays open there until Close, even if this object goes.
///
/// The records belong to the library and are null where there is none: read them at once and keep no pointer.
class SeqContext : public Object {
public:
    struct Option {
        int Type = 0;
        int Value = 0;

        static const Option None;
        bool operator==(const Option&) const = default;
    };

    /// Wraps a context that was opened elsewhere; empty for a negative id.
    static Ref<SeqContext> Link(int contextId);

    /// Each closes the current chart first, and throws SeqException if the new one does not open.
    void Open(int streamId);
    void Open(std::string_view filename);
    void OpenFromUri(std::string_view uri);
    void OpenFromMemory(std::string_view bytes);
    void Close();

    /// After a failed open, the library's code.
    int ContextId() const { return contextId; }
    bool IsOpened() const { return contextId >= 0; }

    const SEQInfo* Info() const;
    const SEQTempo* GetTempo(int tempoId) const;
    const SEQObject* GetObject(int objectId) const;
    const SEQChannel* GetChannel(int channelId) const;
    const SEQEvent* GetEvent(int eventId) const;
    const SEQEvent* GetEventFromChannel(int channelId, int indexInChannel) const;
    std::optional<std::string> GetObjectString(int objectId) const { return GetObjectString(GetObject(objectId)); }
    static std::optional<std::string> GetObjectString(const SEQObject* object);

    float TickToSec(int tick) const;
    /// Negative on failure.
    int SecToTick(float sec) const;
    float BeatCount() const;
    float MeasureCount() const;

    /// An option list, given itself or through the record that it is attached to. Either may be null.
    struct Options {
        Options(const SEQOption* options) : list(options) {}
        template <class Record>
            requires requires(const Record* record) { record->option; }
        Options(const Record* record) : list(record ? record->option : nullptr) {}

        const SEQOption* list;
    };

    static std::optional<List<Option>> ExtractOptionList(Options options);
    static int GetOptionCount(Options options);
    /// Option::None if there is no such entry.
    static Option GetOption(Options options, int index);
    /// The position of the first option of that type from `index` on, or -1.
    static int FindOption(Options options, int type, int index = 0);

private:
    void OpenNamed(int32_t (*open)(int32_t, const char*), std::string_view label, std::string_view name);

    int contextId = SEQ_INVALID;
};

inline constexpr SeqContext::Option SeqContext::Option::None{-1, -1};

}
