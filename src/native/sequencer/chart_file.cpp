/*
 * Reads and writes charts as JSON. Read measures the nesting of the raw text, parses it, checks
 * the format, version and ticks per beat, then converts the document and accepts the chart only if
 * IsValid agrees. A missing key or wrong type becomes either -1, which fails a later check, or a
 * JSON exception, which Read turns into no chart. Write does not validate.
 */
#include "native/sequencer/chart_file.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

namespace Sequencer {
namespace {

using Document = nlohmann::ordered_json;

constexpr const char* FormatName = "nuvo-chart";
constexpr int32_t Version = 1;
constexpr double MinBpm = 1;
constexpr double MaxBpm = 10000;
// A chart itself needs three levels: the document, a list in it and an object in that list.
constexpr int MaxNesting = 8;

/// No count in a chart is negative, so -1 stands for anything unusable and fails the validation that follows.
int32_t CountAt(const Document& object, const char* key, int32_t whenAbsent = -1) {
    auto found = object.find(key);
    if (found == object.end()) return whenAbsent;
    // Refuses negative numbers, and fractions even when written like 480.0. The range is checked
    // before the conversion could cut bits off.
    if (!found->is_number_unsigned() || found->get<uint64_t>() > std::numeric_limits<int32_t>::max()) return -1;
    return found->get<int32_t>();
}

ChartFile FromDocument(const Document& document) {
    ChartFile chart{.length = CountAt(document, "length")};
    for (const Document& tempo : document.at("tempos").get_ref<const Document::array_t&>())
        chart.tempos.push_back({CountAt(tempo, "tick"), tempo.at("bpm").get<double>()});
    for (const Document& event : document.at("events").get_ref<const Document::array_t&>())
        chart.events.push_back({CountAt(event, "tick"), CountAt(event, "channel"), CountAt(event, "duration", 0)});
    // The sort is stable, so events on the same tick keep their order in the file, and with it the
    // order of their ids.
    std::ranges::stable_sort(chart.events, {}, &ChartFile::Event::tick);
    return chart;
}

/// Whether brackets outside the strings nest deeper than MaxNesting. The parser's own callback could tell too, but
/// with it each closed object searches its whole parent, which makes a chart of many events take minutes.
bool NestsTooDeeply(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            // Skips the escaped character, so that an escaped quote does not end the string.
            if (c == '\\') ++at;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxNesting) return true;
        } else if (c == ']' || c == '}') {
            // May fall below 0 in broken text, which the parser then rejects.
            --depth;
        }
    }
    return false;
}

} // namespace

std::optional<ChartFile> ChartFile::Read(std::string_view text) {
    try {
        // Copying a value recurses, so a deeply nested file could otherwise exhaust the stack.
        if (NestsTooDeeply(text)) return std::nullopt;
        const Document document = Document::parse(text);
        if (document.at("format") != FormatName || CountAt(document, "version") != Version) return std::nullopt;
        if (CountAt(document, "ticksPerBeat") != TicksPerBeat) return std::nullopt;
        if (ChartFile chart = FromDocument(document); chart.IsValid()) return chart;
        return std::nullopt;
    } catch (const Document::exception&) {
        return std::nullopt;
    }
}

std::string ChartFile::Write() const {
    Document tempoList = Document::array();
    for (const Tempo& tempo : tempos) tempoList.push_back({{"tick", tempo.tick}, {"bpm", tempo.bpm}});

    // A chart may have no events; a default document would then be written as null, which Read
    // refuses.
    Document eventList = Document::array();
    for (const Event& event : events) {
        eventList.push_back({{"tick", event.tick}, {"channel", event.channel}});
        if (event.duration != 0) eventList.back()["duration"] = event.duration;
    }

    return Document{{"format", FormatName}, {"version", Version},  {"ticksPerBeat", TicksPerBeat},
                    {"length", length},     {"tempos", tempoList}, {"events", eventList}}
        .dump();
}

bool ChartFile::IsValid() const {
    if (length <= 0 || tempos.empty() || tempos.front().tick != 0) return false;

    // Lies below any allowed tick, so that the first tempo's 0 counts as rising.
    int32_t previousTick = -1;
    for (const Tempo& tempo : tempos) {
        if (tempo.tick <= previousTick || tempo.tick >= length) return false;
        // The negated form refuses NaN too.
        if (!(tempo.bpm >= MinBpm && tempo.bpm <= MaxBpm)) return false;
        previousTick = tempo.tick;
    }

    return std::ranges::all_of(events, [this](const Event& event) {
        // Subtracting avoids the overflow that tick + duration could cause. With a length of
        // 76800, an event at tick 76500 may last up to 300 ticks; one that starts past the end
        // leaves a negative remainder and fails.
        return event.channel >= 0 && event.channel < MaxChannelCount && event.tick >= 0 && event.duration >= 0 &&
               event.duration <= length - event.tick;
    });
}

} // namespace Sequencer
