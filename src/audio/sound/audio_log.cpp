/*
 * Holds one log output per LogType and a list of error records that grows until Clear, in state
 * the whole program shares.
 */
#include "audio/sound/audio_log.h"

#include <array>

#include "runtime/time/clock.h"

namespace Vorl {
namespace {

// Indexed by the value of LogType, Verbose at 0 and Error at 1. Set ignores a type beyond the
// size, and Get answers it with an empty output.
std::array<MiniAudio::Log::Function, 2> outputs;
bool isStoreEnabled = false;
List<ErrorData> errors;

}

void MiniAudio::Log::Set(LogType logType, Function func) {
    if (const auto index = static_cast<size_t>(logType); index < outputs.size()) outputs[index] = std::move(func);
}

MiniAudio::Log::Function MiniAudio::Log::Get(LogType logType) {
    const auto index = static_cast<size_t>(logType);
    return index < outputs.size() ? outputs[index] : nullptr;
}

std::string ErrorData::ToString() const {
    return Format(R"({{"msg":"{0}", "ret":{1}, "playType":"{2}", "handle":{3}, "uri":"{4}", "time":"{5}"}})", msg, ret,
                  playType, handle, uri, time.ToString("yyyy-MM-dd"));
}

bool MiniAudio::Error::Enabled() { return isStoreEnabled; }

void MiniAudio::Error::SetEnabled(bool value) { isStoreEnabled = value; }

// Stores even while the switch is off: asking Enabled is left to the caller, as in
// MiniAudio::RecordError.
void MiniAudio::Error::Append(ErrorData error) { errors.Add(std::move(error)); }

// Copies the fields of the sound, so it must run before Close clears them.
void MiniAudio::Error::AppendByAudio(const MiniAudio& audio, int ret, std::string msg) {
    Append({std::move(msg), ret, audio.PlayType(), audio.Handle(), audio.Uri(), Clock::LocalNow()});
}

const List<ErrorData>& MiniAudio::Error::GetAll() { return errors; }

void MiniAudio::Error::Clear() { errors.Clear(); }

}
