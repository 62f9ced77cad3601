/*
 * Keeps the saved logins in a map, one entry for each kind, and in one encrypted file. Loading
 * splits the text into passphrase and cipher text, decrypts the latter and fills the map from its
 * JSON; saving writes the whole map back in that form. A passphrase found at loading serves the
 * later saves, and an empty one makes the next save create another. Load before the first save,
 * since a save writes only what the map holds.
 */
#include "net/sign_in/auth_provider_file.h"

#include "core/files/app_storage.h"
#include "net/sign_in/encryptor.h"
#include "runtime/crypto/encoding.h"
#include "runtime/format.h"
#include "runtime/log.h"
#include "runtime/system/file.h"

namespace Program::Model::Service {
namespace {

/// The Base64 text of 32 bytes.
constexpr size_t PassphraseLength = 44;

/// Moves the file to a free name that ends in `why`, so that a guest's password is never lost.
void SetAside(const std::string& path, std::string_view why) {
    // For "damaged" the names tried are tca.json.damaged, tca.json.damaged2, tca.json.damaged3 and
    // so on, so that an earlier copy is not replaced.
    std::string aside = Format("{0}.{1}", path, why);
    for (int number = 2; File::Exists(aside); ++number) aside = Format("{0}.{1}{2}", path, why, number);
    // With an error code, rename reports a failure instead of throwing, which LoadAuthFromFile
    // needs to keep its promise.
    std::error_code failure;
    std::filesystem::rename(path, aside, failure);
    if (failure) Log::Error(Format("LoadAuthProviders - cannot set the file aside: {0}", failure.message()));
}

}

std::string AuthProviderData::ToString() const {
    return Format("{{authProvider:{0}, userId:{1}}}", authProvider, userId);
}

std::string AuthProviderFile::Path() { return Core::AppStorage::FolderDocument().GetFilename("data/tca.json"); }

void AuthProviderFile::LoadAuthFromFile() {
    if (!File::Exists(Path())) return Log::Info("LoadAuthProviders - Do not found file");
    authMap.Clear();
    try {
        Read(File::ReadAllText(Path()));
    } catch (const std::exception& exception) {
        Log::Warning("LoadAuthProviders - damaged file: " + Describe(exception));
        option.clear();
        SetAside(Path(), "damaged");
    }
}

void AuthProviderFile::Read(const std::string& text) {
    if (text.empty()) return Log::Info("LoadAuthProviders - token is null or empty");
    if (text.size() < PassphraseLength) return Log::Info("LoadAuthProviders - invalid token");

    // The 32 bytes make 11 Base64 groups of four characters, so the passphrase is characters 0 to
    // 43 and the cipher text starts at 44.
    const std::string passphrase = text.substr(0, PassphraseLength);
    // Stays outside the try block below: an exception from here must reach LoadAuthFromFile, which
    // sets the file aside.
    const std::string plain = Core::Encryptor::Decrypt(text.substr(PassphraseLength), passphrase);
    option.clear();
    if (plain.empty()) return Log::Info("LoadAuthProviders - token is null or empty #2");

    try {
        const Json content = Json::Parse(plain);
        for (const auto& auth : content["auths"].As<List<Ref<AuthProviderData>>>())
            authMap.Add(auth->authProvider, auth);
        // Without an array of logins the passphrase stays empty, and the next save makes a new
        // one.
        if (content["auths"].IsArray()) option = passphrase;
    } catch (const Exception&) {
        // The logins read so far stay. Nothing is logged, as the message could quote a password.
    }
}

void AuthProviderFile::SaveAuth(Domain::Type::AuthProviderType type, std::string id, std::string key,
                                std::optional<std::string> info) {
    // An entry that is already there is changed in place, so whoever holds its Ref sees the new
    // login too.
    Ref<AuthProviderData>& auth = authMap.GetOrAdd(type);
    if (!auth) auth = MakeRef<AuthProviderData>();
    auth->authProvider = type;
    auth->userId = std::move(id);
    auth->userKey = std::move(key);
    auth->userInfo = std::move(info);
    SaveAuthToFile();
}

void AuthProviderFile::ClearAuth() {
    authMap.Clear();
    option.clear();
    SaveAuthToFile();
}

// Unlike ClearAuth, this writes no empty file: the old one keeps its logins under the new name.
void AuthProviderFile::SetAsideUnknown() {
    authMap.Clear();
    option.clear();
    if (File::Exists(Path())) SetAside(Path(), "unknown");
}

void AuthProviderFile::SaveAuthToFile() {
    // Must come before the next two lines, which encrypt with the passphrase and put it in front
    // of the result.
    if (option.empty()) option = Crypto::ToBase64(Core::Encryptor::Generate256BitsOfRandomEntropy());
    const std::string plain = Json::Object({{"auths", authMap.Values()}}).ToString();
    File::WriteAtomic(Path(), option + Core::Encryptor::Encrypt(plain, option), File::Mode::Private);
}

}
