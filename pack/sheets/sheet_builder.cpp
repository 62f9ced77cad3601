/*
 * Turns the JSON sheets, the songs and the story texts into checked, encrypted sheet files and the
 * version lists that name them. Build drives the work over one vector of Source: it reads the
 * files, adds songs, story texts and repeated seasons, checks references and texts, puts versions
 * on picture addresses, and then writes. The helpers edit the loose `rows`, while the output is
 * made from the typed `records`, so a step that changes rows has to end with Reread. Rows are
 * added before the checks, so that references to them resolve and their texts are checked too.
 * Data that breaks a rule is refused with SourceError.
 */
#include "pack/sheets/sheet_builder.h"

#include <map>
#include <set>

#include <fmt/format.h>

#include "content/domain/asset/config_data.h"
#include "content/domain/asset/locale_data.h"
#include "content/domain/asset/resource_data.h"
#include "content/pipeline/sheet_file.h"
#include "content/pipeline/sheet_kind.h"
#include "content/services/config.h"
#include "core/app/build_settings.h"
#include "pack/sheets/season_dates.h"
#include "pack/source_error.h"
#include "runtime/any.h"
#include "runtime/crypto/crypto.h"
#include "runtime/format.h"
#include "runtime/json/json.h"
#include "runtime/system/file.h"
#include "runtime/time/clock.h"
#include "runtime/text/strings.h"

namespace Pack::Sheets {

namespace {

namespace fs = std::filesystem;
using Program::Model::Service::SheetKind;
using Program::Model::Service::SheetRows;

/// The first text id of the songs' titles and artists: two for each song, by its code. It lies above every id of the
/// game's own texts, so a song never takes the place of one (the attendance board's start at 70,000,001).
constexpr int64_t SongTextBase = 950'000'000;
namespace SheetFile = Program::Model::Service::SheetFile;

// One sheet in two forms that have to agree: `rows` is the JSON that the steps edit, `records` the
// typed reading of it, with the same index for the same row. `text` stays as the file had it and
// serves only to find line numbers, so rows added later have no line in it.
struct Source {
    fs::path file;
    std::string text;
    const SheetKind* kind = nullptr;
    std::string channel;
    Json rows;
    SheetRows records;
};

/// The line on which the row at `index` of the top-level array begins, for messages.
int LineOfRow(std::string_view text, int index) {
    int line = 1, depth = 0, seen = -1;
    bool inString = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\n') ++line;
        if (inString) {
            // The character after a backslash is skipped, so that an escaped quote does not end
            // the string and let brackets inside it count as rows.
            if (c == '\\') ++at;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
            // Stops one short of the line break, so that the loop's own step lands on it and the
            // line is still counted. A comment that runs to the end of the text has no line break,
            // and the search ends there.
            at = text.find('\n', at) - 1;
            if (at == std::string_view::npos - 1) break;
            continue;
        }
        if (c == '"') inString = true;
        if (c == '[' || c == '{') {
            if (depth == 1 && ++seen == index) return line;
            ++depth;
        }
        if (c == ']' || c == '}') --depth;
    }
    return 1;
}

// `row` counts from zero, in the message as well as in the search for the line.
[[noreturn]] void Refuse(const Source& source, int row, const std::string& message) {
    throw SourceError(source.file, LineOfRow(source.text, row), fmt::format("row {}: {}", row, message));
}

int RowOfError(const std::string& message) {
    // "At 3/field: ..." names the row first.
    if (!message.starts_with("At ")) return 0;
    // The number ends at the first character that is no digit, so "At 12/code: ..." gives 12. A
    // message of another form counts as row 0, and the error then points at the first row.
    return std::atoi(message.c_str() + 3);
}

// The file's name without its extension picks the sheet's kind, so renaming a file changes how its
// rows are read. The loose JSON is checked to be an array before the kind reads it into records,
// and a failure there is traced back to its row through the message.
Source Read(const fs::path& file, std::string channel) {
    Source source{.file = file, .text = File::ReadAllText(file), .channel = std::move(channel)};
    source.kind = SheetKind::Find(file.stem().string());
    if (!source.kind) throw SourceError(file, 1, "no sheet has rows of the type " + file.stem().string());
    try {
        source.rows = Json::ParseLenient(source.text);
    } catch (const JsonException& failure) {
        throw SourceError(file, 1, failure.Message());
    }
    if (!source.rows.IsArray()) throw SourceError(file, 1, "a sheet is an array of rows");
    try {
        source.records = source.kind->Read(source.rows, JsonNaming::FieldNames);
    } catch (const JsonException& failure) {
        Refuse(source, RowOfError(failure.Message()), failure.Message());
    }
    // Codes have to be unique within a sheet, because references and the maps built from sheets
    // find a row by its code alone.
    std::set<int64_t> codes;
    for (int index = 0; index < source.records.Count(); ++index) {
        if (!codes.insert(source.records[index]->code).second) {
            Refuse(source, index, fmt::format("the code {} is already used", source.records[index]->code));
        }
    }
    return source;
}

/// A version that changes with the content, so that a copy on a device is never taken for a newer sheet.
int32_t ContentVersion(std::string_view bytes) {
    const std::string digest = Crypto::Sha256(bytes);
    uint32_t value = 0;
    // Joins the first four bytes, the highest first. The cast to an unsigned byte matters: a
    // negative char would be widened with ones and overwrite the bytes already gathered.
    for (int index = 0; index < 4; ++index) value = value << 8 | static_cast<uint8_t>(digest[index]);
    // Clearing the top bit keeps the number from turning negative, and the lower limit keeps it
    // from being 0. Bytes FF 00 00 01 give 0x7F000001.
    return std::max<int32_t>(1, static_cast<int32_t>(value & 0x7FFF'FFFF));
}

const Source* FindSheet(const std::vector<Source>& sources, std::string_view rowType) {
    for (const Source& source : sources) {
        if (source.kind->name == rowType) return &source;
    }
    return nullptr;
}

// An absent sheet has no codes, so a reference into it fails like one to a missing row, unless the
// rule lets zero stand for none.
bool HasCode(const Source* sheet, int64_t code) {
    if (!sheet) return false;
    for (const auto& record : sheet->records) {
        if (record->code == code) return true;
    }
    return false;
}

// Runs over the loose rows, since the rules name fields by text. A rule whose own sheet is absent
// is passed over, and so is a field that is null or not given. Songs have to be in `sources` by
// now, or a stage that names one would be refused.
void CheckReferences(const std::vector<Source>& sources, std::span<const Reference> references) {
    const Source* texts = FindSheet(sources, "LocaleData");
    for (const Reference& reference : references) {
        const Source* source = FindSheet(sources, reference.rowType);
        if (!source) continue;
        const Source* target = reference.kind == Reference::Kind::Text ? texts : FindSheet(sources, reference.target);
        for (int index = 0; index < source->rows.Count(); ++index) {
            const Json& value = source->rows[index][reference.field];
            if (value.IsNull()) continue;
            std::vector<int64_t> codes;
            // A field may hold one code or a list of them; a single code is treated as a list of
            // one, and each code of a list has to exist.
            if (value.IsArray()) {
                for (const Json& item : value.Items()) codes.push_back(item.As<int64_t>());
            } else {
                codes.push_back(value.As<int64_t>());
            }
            for (int64_t code : codes) {
                // With zeroIsNone a code of 0 or below means no reference. Without it, 0 is looked
                // up like any other code and refused when no row has it.
                if (HasCode(target, code) || (reference.zeroIsNone && code <= 0)) continue;
                Refuse(*source, index,
                       fmt::format("{} {} names {}, which does not exist", reference.field, code,
                                   reference.kind == Reference::Kind::Text ? "a text"
                                                                           : "a row of " + std::string(reference.target)));
            }
        }
    }
}

/// Both forms of a particle written out, as in 을(를) or (으)로, or nothing. A player reads those as a text that
/// nobody finished; a text writes the particle in braces instead, {을}, and the game picks the form.
std::optional<std::string> BothFormsIn(std::string_view text) {
    for (const std::string_view dropped : {"(으)", "(이)"}) {
        // A Hangul syllable takes three bytes in UTF-8, so the three extra bytes add the syllable
        // after the bracket, and the message shows "(으)로" and not just "(으)".
        if (const size_t at = text.find(dropped); at != text.npos) return std::string(text.substr(at, dropped.size() + 3));
    }
    static constexpr std::pair<std::string_view, std::string_view> pairs[] = {
        {"을", "를"}, {"이", "가"}, {"은", "는"}, {"과", "와"}, {"아", "야"}, {"이여", "여"}, {"이에요", "예요"},
    };
    for (const auto& [one, other] : pairs) {
        // Each pair is tried in both orders and with the brackets on either half, which makes four
        // spellings: 을(를), (을)를, 를(을) and (를)을.
        for (const auto& [first, second] : {std::pair{one, other}, std::pair{other, one}}) {
            for (const std::string& form : {fmt::format("{}({})", first, second), fmt::format("({}){}", first, second)}) {
                if (ContainsText(text, form)) return form;
            }
        }
    }
    return std::nullopt;
}

/// Every text must be one that the game can fill with its values, and must name its particles in braces.
void CheckTexts(const Source& texts) {
    List<Any> values;
    // Ten empty strings stand in for the values that the game would fill in. Only whether Format
    // accepts the text matters here, so its result is dropped; a text that it rejects with ten
    // values is refused at its row.
    values.Resize(10, Any(std::string()));
    for (int index = 0; index < texts.records.Count(); ++index) {
        const std::string& text = texts.records[index].As<Program::Model::Domain::Asset::LocaleData>()->text;
        if (const auto form = BothFormsIn(text)) {
            Refuse(texts, index, fmt::format("the text writes both forms of a particle, {}: write one form in braces, "
                                             "as {{을}} or {{으로}}, and the game picks the one that fits",
                                             *form));
        }
        try {
            Format(text, values);
        } catch (const FormatException& error) {
            Refuse(texts, index, error.what());
        }
    }
}

/// Reads the rows anew after rows were added, refusing a repeated code at the row that repeats it.
void Reread(Source& source) {
    // Has to follow each change of `rows`, or the checks on records and the written sheet would
    // still show the old content.
    source.records = source.kind->Read(source.rows, JsonNaming::FieldNames);
    std::set<int64_t> codes;
    for (int index = 0; index < source.records.Count(); ++index) {
        if (!codes.insert(source.records[index]->code).second) {
            throw SourceError(source.file, 1, fmt::format("the code {} is already used", source.records[index]->code));
        }
    }
}

/// The file of a picture below the content's base, "image/title.png", or empty when `path` leaves that base.
fs::path BelowBase(const std::string& path) {
    // Dropping the root makes the path relative, and normalizing resolves the dots before the
    // test. "/image/../title.png" becomes "title.png", while "/image/../../title.png" still begins
    // with ".." and gives an empty path, as does a path that ends in a slash and names no file.
    const fs::path relative = fs::path(path).relative_path().lexically_normal();
    if (relative.empty() || *relative.begin() == ".." || relative.filename().empty()) return {};
    return relative;
}

/// The bytes of a picture that the drawings make, when its drawing exists.
std::optional<std::string> Drawn(const PictureSources& pictures, const fs::path& relative) {
    // Without a folder of drawings no picture counts as drawn, and only PNG names are looked up.
    // The same relative path serves both trees: image/title.png needs image/title.svg among the
    // drawings and is read from image/title.png among the rendered files.
    if (pictures.drawings.empty() || relative.extension() != ".png") return std::nullopt;
    fs::path drawing = pictures.drawings / relative;
    drawing.replace_extension(".svg");
    // The drawing itself has to exist, so a rendered file left behind after its drawing was
    // removed is not accepted.
    if (!File::Exists(drawing)) return std::nullopt;
    return File::TryReadAll(pictures.rendered / relative);
}

std::string WithVersion(std::string_view path, std::string_view bytes) {
    // An old query is cut off first, so "title.png?v=5" gets a new version in place of the old one
    // and not a second query after it.
    return fmt::format("{}?v={}", path.substr(0, path.find('?')), ContentVersion(bytes));
}

/// Gives each picture that a row names the version of its bytes, refusing one that has no drawing.
void VersionPictures(std::vector<Source>& sources, const PictureSources& pictures) {
    std::map<int64_t, std::string> folders;
    if (const Source* rows = FindSheet(sources, "FolderData")) {
        for (const auto& record : rows->records) {
            folders[record->code] = record.As<Program::Model::Domain::Asset::FolderData>()->location;
        }
    }
    for (Source& source : sources) {
        bool changed = false;
        // The rows are gathered in a new array and put in place only when at least one picture was
        // versioned; other sheets keep their rows and records as they are.
        Json rows = Json::Array();
        for (int index = 0; index < source.rows.Count(); ++index) {
            Json row = source.rows[index];
            for (const PictureField& field : PictureFields()) {
                if (field.rowType != source.kind->name) continue;
                const std::string file = row.Get<std::string>(field.fileField);
                // An empty file name means that the row has no picture, and its folder is then not
                // looked at either.
                if (file.empty()) continue;
                const auto folder = folders.find(row.Get<int64_t>(field.folderField));
                if (folder == folders.end()) {
                    Refuse(source, index, fmt::format("{} names the picture {} in the folder {}, which no folder row has",
                                                      field.fileField, file, row.Get<int64_t>(field.folderField)));
                }
                // The game lower-cases the folder's location, and takes the file as it stands.
                const std::string path = ToLower(folder->second) + file.substr(0, file.find('?'));
                const fs::path relative = BelowBase(path);
                const auto bytes = relative.empty() ? std::nullopt : Drawn(pictures, relative);
                if (!bytes) {
                    fs::path drawing = pictures.drawings / relative;
                    Refuse(source, index, fmt::format("the picture {} has no drawing {}", path,
                                                      drawing.replace_extension(".svg").string()));
                }
                row.Set(field.fileField, WithVersion(file, *bytes));
                changed = true;
            }
            rows.Add(std::move(row));
        }
        if (!changed) continue;
        source.rows = std::move(rows);
        Reread(source);
    }
}

/// The picture of a configuration text, whose address lies below the content's base: a drawing, or a file of `files`.
void CheckConfig(Source& config, const fs::path& files, const PictureSources& pictures, StepOutput& output) {
    using Program::Model::Domain::Asset::GameConfigData;
    // Gathers the code of each row, whether or not it holds a picture, for the test of the
    // required keys at the end.
    std::set<int64_t> present;
    bool changed = false;
    Json rows = Json::Array();
    for (int index = 0; index < config.records.Count(); ++index) {
        Json row = config.rows[index];
        const auto record = config.records[index].As<GameConfigData>();
        present.insert(record->code);
        if (record->stringValue && Program::Model::Service::Content::Config::IsPictureText(*record->stringValue)) {
            // Comes before the search for a picture: a text on this list that looks like a picture
            // address would otherwise be reported as a missing file, or have its query replaced by
            // a version.
            for (const RequiredKey& key : PlainTextKeys()) {
                if (key.code == record->code) {
                    Refuse(config, index, fmt::format("{} is used as text, so it must not hold \"v=\"", key.name));
                }
            }
            const std::string path = record->stringValue->substr(0, record->stringValue->find('?'));
            // The game lower-cases the whole address of a configuration picture.
            const fs::path relative = path.starts_with('/') ? BelowBase(ToLower(path)) : fs::path();
            std::optional<std::string> bytes = relative.empty() ? std::nullopt : Drawn(pictures, relative);
            if (!bytes && !relative.empty()) {
                // A drawing goes first, and `files` is the second choice. The file is read under
                // the name as the row spells it but written in lower case: "/Image/Bg.png" is read
                // from Image/Bg.png and written to image/bg.png, where the game will ask for it. A
                // drawn picture needs no copy here, since it was read from the content folder.
                bytes = File::TryReadAll(files / fs::path(path).relative_path().lexically_normal());
                if (bytes) output.Write(relative.generic_string(), *bytes);
            }
            if (!bytes) {
                Refuse(config, index, fmt::format("the picture {} is not in {} and has no drawing in {}", path,
                                                  files.string(), pictures.drawings.string()));
            }
            row.Set("stringValue", WithVersion(path, *bytes));
            changed = true;
        }
        rows.Add(std::move(row));
    }
    if (changed) {
        config.rows = std::move(rows);
        Reread(config);
    }
    for (const RequiredKey& key : RequiredConfigKeys()) {
        // Only the presence of a row is tested, not its value.
        if (!present.contains(key.code)) {
            throw SourceError(config.file, 1, fmt::format("the key {} ({}) has no row", key.name, key.code));
        }
    }
}

Source& SheetFor(std::vector<Source>& sources, const fs::path& file, std::string_view rowType) {
    for (Source& source : sources) {
        if (source.kind->name == rowType) return source;
    }
    sources.push_back({.file = file, .kind = SheetKind::Find(rowType), .channel = "common", .rows = Json::Array()});
    return sources.back();
}

/// The artists' names, read from the texts, and their codes.
std::map<std::string, int64_t> ArtistsByName(const std::vector<Source>& sources, const Source& texts) {
    // An artist row holds only the id of its name, so the texts are indexed by id first and the
    // artists then joined to them. Rows without whole-number codes and artists without a text are
    // left out.
    std::map<int64_t, std::string> textById;
    for (int index = 0; index < texts.rows.Count(); ++index) {
        const Json& text = texts.rows[index];
        if (text.IsObject() && text["code"].IsInteger() && text["text"].IsString()) {
            textById[text["code"].As<int64_t>()] = text["text"].As<std::string>();
        }
    }
    std::map<std::string, int64_t> byName;
    for (const Source& source : sources) {
        if (source.kind->name != "ArtistData") continue;
        for (int index = 0; index < source.rows.Count(); ++index) {
            const Json& artist = source.rows[index];
            if (!artist.IsObject() || !artist["code"].IsInteger() || !artist["nameLocale"].IsInteger()) continue;
            const auto name = textById.find(artist["nameLocale"].As<int64_t>());
            // When two artists share a name, the first one met keeps it.
            if (name != textById.end()) byName.emplace(name->second, artist["code"].As<int64_t>());
        }
    }
    return byName;
}

/// The version of the copies that this build packages.
constexpr const char* ShippedVersion = "b=1";

void AddSongs(const fs::path& songs, std::vector<Source>& sources) {
    std::vector<fs::path> described;
    for (const fs::path& file : FilesBelow(songs, ".json")) {
        if (file.filename() == "song.json") described.push_back(file);
    }
    // Without a song.json no song is added, and the folder row that songs need is not asked for.
    if (described.empty()) return;
    const Source* folders = FindSheet(sources, "FolderData");
    std::optional<int64_t> folder;
    for (int index = 0; folders && index < folders->records.Count(); ++index) {
        const auto row = folders->records[index].As<Program::Model::Domain::Asset::FolderData>();
        // A songs folder called "music" needs a folder row with the location "/music/", in upper
        // or lower case. The addresses set below are relative to it.
        if (ToLower(row->location) == "/" + ToLower(songs.filename().string()) + "/") folder = row->code;
    }
    if (!folder) {
        throw SourceError(described.front(), 1,
                          fmt::format("no folder row has the location /{}/ of the songs", songs.filename().string()));
    }
    if (const Source* music = FindSheet(sources, "MusicData")) {
        throw SourceError(music->file, 1, "the songs make the rows of MusicData");
    }
    Source& music = SheetFor(sources, described.front(), "MusicData");
    Source& texts = SheetFor(sources, described.front(), "LocaleData");
    // Has to run before the loop, so that the index holds the texts as they were before titles and
    // credits were added.
    const std::map<std::string, int64_t> artists = ArtistsByName(sources, texts);
    for (const fs::path& file : described) {
        const std::string name = file.parent_path().filename().string();
        const Json song = Json::Parse(File::ReadAllText(file));
        const auto code = song["code"].As<int64_t>();
        // The versions follow the files, so that a changed song or chart reaches the devices that hold the old one.
        std::string charts;
        for (const fs::path& chart : FilesBelow(file.parent_path(), ".json")) {
            // The version covers all JSON files of the song other than song.json as one run of
            // bytes, so a change in one chart gives the shared chart address a new version.
            // song.json itself does not count.
            if (chart != file) charts += File::ReadAll(chart);
        }
        const std::string audio = song["v3_audio"].As<std::string>();
        const int32_t audioVersion = ContentVersion(File::ReadAll(file.parent_path() / audio));
        // The row starts as a copy of the song's description, so its other fields pass into
        // MusicData unchanged. The title and the artist are then replaced by text ids: code 12
        // gets 950,000,024 and 950,000,025.
        Json row = song;
        row.Set("title", SongTextBase + code * 2);
        row.Set("artist", SongTextBase + code * 2 + 1);
        row.Set("location", *folder);
        // A song belongs to the artist whose name is its credit, which may add a gloss in brackets.
        if (!row.Has("artistCode")) {
            const std::string credit = song["artist"].As<std::string>();
            Json codes = Json::Array();
            for (const auto& [name, artist] : artists) {
                // The credit "Nova" matches the artists "Nova" and "Nova (Duo)" but not "Nova
                // Band", because the space and bracket have to follow directly. Several artists
                // may match, and with none the list stays empty. A song that gives its own
                // artistCode skips this search.
                if (name == credit || name.starts_with(credit + " (")) codes.Add(artist);
            }
            row.Set("artistCode", std::move(codes));
        }
        // A song that ships with the game is read from its packaged copy, so that the first play needs no download.
        const bool shipped = song.Has("builtin") && song["builtin"].As<bool>();
        const std::string audioQuery = shipped ? ShippedVersion : fmt::format("v={}", audioVersion);
        const std::string chartQuery = shipped ? ShippedVersion : fmt::format("v={}", ContentVersion(charts));
        // The flag serves only to choose the query above, so it is taken out of the row before the
        // sheet reads it.
        row.Remove("builtin");
        row.Set("v3_audio", fmt::format("{}/{}?{}", name, audio, audioQuery));
        row.Set("v3_pattern", fmt::format("{}/{}?{}", name, song["v3_pattern"].As<std::string>(), chartQuery));
        music.rows.Add(std::move(row));
        // The words come from `song`, since `row` already holds ids in these two fields.
        texts.rows.Add(Json::Object({{"code", SongTextBase + code * 2}, {"text", song["title"]}}));
        texts.rows.Add(Json::Object({{"code", SongTextBase + code * 2 + 1}, {"text", song["artist"]}}));
    }
    // The songs' codes are first compared here: two songs with one code are refused, and so is a
    // song text whose id another text already has.
    Reread(music);
    Reread(texts);
}

/// The texts of the story scripts, which the story stage wrote as rows.
void AddStoryTexts(const fs::path& file, std::vector<Source>& sources) {
    const Json rows = Json::Parse(File::ReadAllText(file));
    // Returns before SheetFor, so that an empty list does not create an empty text sheet.
    if (rows.Count() == 0) return;
    Source& texts = SheetFor(sources, file, "LocaleData");
    for (const Json& row : rows.Items()) texts.rows.Add(row);
    Reread(texts);
}

// Works from the records, so an edit of `rows` that was not read anew would be missing from the
// output.
std::string Plain(const SheetRows& records) {
    Json array = Json::Array();
    for (const auto& record : records) array.Add(record->ToJson());
    return array.ToString();
}

std::string CsvField(std::string text) {
    // Backslashes are doubled first; after the line breaks, the backslash of each new \n would be
    // doubled as well. Quotes are doubled last, inside the outer quotes, so each text stays on one
    // line.
    text = Replace(Replace(text, "\\", "\\\\"), "\n", "\\n");
    return "\"" + Replace(text, "\"", "\"\"") + "\"";
}

}

void Build(const fs::path& sheets, const fs::path& files, std::span<const Reference> references, StepOutput& output,
           const fs::path& songs, const PictureSources& pictures, const fs::path& storyTexts) {
    std::vector<Source> sources;
    for (const auto& [folder, channel] : {std::pair{sheets, std::string("common")},
                                          std::pair{sheets / "channel", std::string(ChannelName)}}) {
        if (!fs::is_directory(folder)) continue;
        for (const fs::path& file : FilesBelow(folder, ".json")) {
            // The search also goes into subfolders, so without this test the sheets in channel/
            // would be taken up as common ones too.
            if (file.parent_path() != folder) continue;
            sources.push_back(Read(file, channel));
            // FindSheet gives the first sheet of a type; if that is not the one just added, the
            // type was there before. This holds across both folders, so a sheet is either common
            // or of the channel.
            if (FindSheet(sources, sources.back().kind->name) != &sources.back()) {
                throw SourceError(file, 1, "a second source for " + sources.back().kind->name);
            }
        }
    }
    if (!songs.empty() && fs::is_directory(songs)) AddSongs(songs, sources);
    if (!storyTexts.empty() && fs::exists(storyTexts)) AddStoryTexts(storyTexts, sources);
    for (Source& source : sources) {
        if (source.kind->name != "RankModeData" && source.kind->name != "RadadudirData") continue;
        try {
            // The seasons depend on the clock, so the same sources give another sheet once the
            // year changes.
            source.rows = SeasonDates::Repeat(source.rows, SeasonDates::HorizonMs(Clock::UnixMs()));
        } catch (const std::invalid_argument& error) {
            throw SourceError(source.file, 1, error.what());
        }
        Reread(source);
    }
    CheckReferences(sources, references);
    if (const Source* texts = FindSheet(sources, "LocaleData")) CheckTexts(*texts);
    VersionPictures(sources, pictures);
    auto config = std::ranges::find_if(sources, [](const Source& source) { return source.kind->name == "GameConfigData"; });
    if (config == sources.end()) throw SourceError(sheets / "GameConfigData.json", 1, "the configuration sheet is missing");
    CheckConfig(*config, files, pictures, output);

    const std::string& key = Program::Model::Service::BuildSettings::Current().SheetKey();
    std::map<std::string, Json> lists{{"common", Json::Object()}, {ChannelName, Json::Object()}};
    // From here on nothing changes the sheets. The version comes from the encrypted bytes and is
    // part of the path, so the folder name, the hash file and the list entry have to use the same
    // number.
    for (const Source& source : sources) {
        const std::string plain = Plain(source.records);
        const std::string content = SheetFile::Encrypt(plain, key);
        const int32_t version = ContentVersion(content);
        const std::string folder = fmt::format("data/client/{}/{}/{}", source.channel, version, source.kind->lowerName);
        output.Write(folder + ".json", content);
        output.Write(folder + ".hash", SheetFile::Hash(version, content));
        lists[source.channel].Set(source.kind->lowerName, version);

        if (source.kind->name == "GameConfigData") output.Write("builtin/Data/Config.Comm.json", plain);
        if (source.kind->name == "LocaleData") {
            std::string csv;
            for (const auto& record : source.records) {
                const auto text = record.As<Program::Model::Domain::Asset::LocaleData>();
                csv += fmt::format("{},{}\n", text->code, CsvField(text->text));
            }
            output.Write("builtin/Data/Locale.ko-KR.csv", csv);
        }
    }
    // Both channels get a list, even one without sheets. The .ver file holds a version of the
    // list's own text, so a new version of one sheet changes it too.
    for (const auto& [channel, list] : lists) {
        const std::string text = list.ToIndentedString();
        output.Write(fmt::format("bundle/{}.json", channel), text);
        output.Write(fmt::format("bundle/{}.ver", channel), std::to_string(ContentVersion(text)));
    }
}

}
