// A downloaded sheet. The first line names the row type (as "CellData"); the rest is the file as it arrives, which is
// tried both as the packed form and as the plain JSON that it decrypts to, read into rows and opened as the store.
#include "content/pipeline/sheet_file.h"
#include "content/pipeline/sheet_kind.h"
#include "core/app/build_settings.h"
#include "fuzz/fuzz_support.h"

using namespace Program::Model::Service;

namespace {

void ReadRows(const SheetKind& kind, std::string_view text) {
    try {
        const SheetRows rows = kind.Read(Json::Parse(text));
        kind.openStore(rows);
    } catch (const std::exception&) {
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Setup();
    const std::string_view input = Fuzz::Bytes(data, size);
    const size_t lineEnd = input.find('\n');
    if (lineEnd == input.npos) return 0;
    const SheetKind* kind = SheetKind::Find(input.substr(0, lineEnd));
    if (!kind) kind = &SheetKind::All().front();
    const std::string_view content = input.substr(lineEnd + 1);
    ReadRows(*kind, content);
    try {
        ReadRows(*kind, SheetFile::Decrypt(content, BuildSettings::Current().SheetKey()));
    } catch (const std::exception&) {
    }
    return 0;
}
