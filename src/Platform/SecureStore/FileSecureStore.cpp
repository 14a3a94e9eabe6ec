/*
 * Keeps string pairs in memory and mirrors them to one AES-256-GCM encrypted file, whose key lies
 * in a second file beside it. Construction loads or creates the key, then decrypts and parses the
 * store; reads are answered from the map alone. A change builds a modified copy of the map, which
 * Save serializes, encrypts and swaps in for the old file before the copy becomes the current map.
 * Without a usable key the map stays empty and Save refuses.
 */
#include "Platform/SecureStore/FileSecureStore.h"

#include "Platform/Files/OwnerOnlyFile.h"
#include "Platform/Log/LogSink.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace Platform {

namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// The file starts with this magic, also authenticated as associated data: "QSS" + format version.
constexpr std::array<unsigned char, 4> kMagic { 'Q', 'S', 'S', 1 };

using Key = std::array<unsigned char, kKeySize>;
using Entries = std::map<std::string, std::string>;

void Log(LogLevel level, const std::string& message) { LogSink::Write(level, "Secure store: " + message); }

std::string ErrnoText() { return std::strerror(errno); }

// write may accept only part of the data or be interrupted by a signal, so the loop advances by
// what was taken until nothing is left.
bool WriteAll(int fd, const unsigned char* data, size_t size)
{
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// An empty file gives an empty vector; nullopt means a read error.
std::optional<std::vector<unsigned char>> ReadAll(int fd)
{
    std::vector<unsigned char> data;
    unsigned char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return data;
        data.insert(data.end(), buffer, buffer + got);
    }
}

// Writes the low 32 bits, least significant byte first, whatever the machine's byte order: 300
// becomes 2C 01 00 00. Deserialize reads them back the same way.
void PutLength(std::vector<unsigned char>& out, size_t length)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<unsigned char>(length >> shift));
}

// Layout: the entry count, then for each entry the key and the value, each preceded by its length.
// One entry "a" = "hi" takes 4 + (4 + 1) + (4 + 2) = 15 bytes. Length prefixes let keys and values
// hold any byte, including zero.
std::vector<unsigned char> Serialize(const Entries& entries)
{
    std::vector<unsigned char> out;
    PutLength(out, entries.size());
    for (const auto& [key, value] : entries) {
        for (const std::string* text : { &key, &value }) {
            PutLength(out, text->size());
            out.insert(out.end(), text->begin(), text->end());
        }
    }
    return out;
}

std::optional<Entries> Deserialize(const std::vector<unsigned char>& data)
{
    size_t at = 0;
    auto length = [&]() -> std::optional<size_t> {
        // `at` never passes data.size(), so this subtraction cannot wrap.
        if (data.size() - at < 4)
            return std::nullopt;
        size_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<size_t>(data[at + i]) << (8 * i);
        at += 4;
        return value;
    };
    auto text = [&]() -> std::optional<std::string> {
        auto size = length();
        // Compares with the bytes remaining rather than adding to `at`, so a huge length cannot
        // overflow the check.
        if (!size || data.size() - at < *size)
            return std::nullopt;
        std::string value(reinterpret_cast<const char*>(data.data() + at), *size);
        at += *size;
        return value;
    };
    auto count = length();
    if (!count)
        return std::nullopt;
    Entries entries;
    for (size_t i = 0; i < *count; ++i) {
        auto key = text();
        // The value is read only when the key was, because both move the same position. A count
        // larger than the data holds ends here with nullopt.
        auto value = key ? text() : std::nullopt;
        if (!value)
            return std::nullopt;
        entries[*key] = *value;
    }
    // Leftover bytes mean the count and the content disagree, so the whole store is rejected
    // rather than partly loaded.
    if (at != data.size())
        return std::nullopt;
    return entries;
}

// Output is magic (4), nonce (12), ciphertext, tag (16); 15 plain bytes give 47. The nonce is
// drawn anew on each call because GCM loses its protection when a nonce repeats under the same
// key. It is stored in the clear, since decryption needs it.
std::optional<std::vector<unsigned char>> Encrypt(const Key& key, const std::vector<unsigned char>& plain)
{
    std::vector<unsigned char> out(kMagic.begin(), kMagic.end());
    std::array<unsigned char, kNonceSize> nonce {};
    if (RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1)
        return std::nullopt;
    out.insert(out.end(), nonce.begin(), nonce.end());

    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    if (!context)
        return std::nullopt;
    // The cipher is chosen first, then the nonce length, and only then are key and nonce given,
    // because the length must be set before the nonce is read.
    bool ok = EVP_EncryptInit_ex(context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1
        && EVP_EncryptInit_ex(context, nullptr, nullptr, key.data(), nonce.data()) == 1;
    int length = 0;
    // A null output buffer marks the input as associated data: the magic is covered by the tag but
    // not encrypted.
    ok = ok && EVP_EncryptUpdate(context, nullptr, &length, kMagic.data(), static_cast<int>(kMagic.size())) == 1;
    size_t cipherAt = out.size();
    // GCM ciphertext is as long as the plaintext, so this leaves exact room for it and the tag.
    // `out` must not grow afterwards, while OpenSSL writes through pointers into it.
    out.resize(cipherAt + plain.size() + kTagSize);
    ok = ok && EVP_EncryptUpdate(context, out.data() + cipherAt, &length, plain.data(), static_cast<int>(plain.size())) == 1;
    int finalLength = 0;
    ok = ok && EVP_EncryptFinal_ex(context, out.data() + cipherAt + length, &finalLength) == 1;
    size_t tagAt = cipherAt + static_cast<size_t>(length + finalLength);
    // The tag exists only after EncryptFinal has run.
    ok = ok && EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), out.data() + tagAt) == 1;
    EVP_CIPHER_CTX_free(context);
    if (!ok)
        return std::nullopt;
    out.resize(tagAt + kTagSize);
    return out;
}

// Nothing unless the file is whole and authentic.
std::optional<std::vector<unsigned char>> Decrypt(const Key& key, const std::vector<unsigned char>& file)
{
    // The shortest possible file is 4 + 12 + 16 = 32 bytes; anything less would make the
    // cipherSize subtraction below wrap.
    if (file.size() < kMagic.size() + kNonceSize + kTagSize
        || !std::equal(kMagic.begin(), kMagic.end(), file.begin()))
        return std::nullopt;
    const unsigned char* nonce = file.data() + kMagic.size();
    const unsigned char* cipher = nonce + kNonceSize;
    size_t cipherSize = file.size() - kMagic.size() - kNonceSize - kTagSize;
    std::vector<unsigned char> tag(cipher + cipherSize, cipher + cipherSize + kTagSize);
    std::vector<unsigned char> plain(cipherSize + kTagSize);

    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    if (!context)
        return std::nullopt;
    int length = 0;
    int finalLength = 0;
    // Mirrors the steps of Encrypt, with the same associated data. The expected tag must be set
    // before DecryptFinal, the call that compares it and fails on a wrong key or a changed byte.
    bool ok = EVP_DecryptInit_ex(context, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1
        && EVP_DecryptInit_ex(context, nullptr, nullptr, key.data(), nonce) == 1
        && EVP_DecryptUpdate(context, nullptr, &length, kMagic.data(), static_cast<int>(kMagic.size())) == 1
        && EVP_DecryptUpdate(context, plain.data(), &length, cipher, static_cast<int>(cipherSize)) == 1
        && EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1
        && EVP_DecryptFinal_ex(context, plain.data() + length, &finalLength) == 1;
    EVP_CIPHER_CTX_free(context);
    if (!ok) {
        // DecryptUpdate has already produced plaintext before the tag is checked, so on failure it
        // is wiped and not handed out.
        OPENSSL_cleanse(plain.data(), plain.size());
        return std::nullopt;
    }
    plain.resize(static_cast<size_t>(length + finalLength));
    return plain;
}

}

// `entries` matches what the last successful load or save saw on disk. `usable` is set once, by
// the constructor, and means `key` holds a loaded or newly created key.
struct FileSecureStore::Impl {
    fs::path folder;
    Key key {};
    bool usable = false;
    Entries entries;

    fs::path StoreFile() const { return folder / "secure.store"; }
    fs::path KeyFile() const { return folder / "secure.key"; }

    bool CreateKey()
    {
        // O_EXCL makes this fail when the name already exists, even as a symbolic link, so an
        // existing key is not overwritten.
        int fd = ::open(KeyFile().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            Log(LogLevel::Error, "cannot create the key file " + KeyFile().string() + ": " + ErrnoText());
            return false;
        }
        // The umask can strip bits from the mode given to open; fchmod sets exactly 0600. The key
        // is synced before it is used, so a store does not reach the disk ahead of the key that
        // opens it.
        bool ok = ::fchmod(fd, 0600) == 0 && RAND_bytes(key.data(), static_cast<int>(key.size())) == 1
            && WriteAll(fd, key.data(), key.size()) && ::fsync(fd) == 0;
        ::close(fd);
        // A partial key file is removed; otherwise the next start would find it and refuse it for
        // its size instead of creating a new one.
        if (!ok) {
            Log(LogLevel::Error, "cannot write the key file " + KeyFile().string());
            ::unlink(KeyFile().c_str());
            return false;
        }
        std::error_code ignored;
        if (fs::exists(StoreFile(), ignored))
            Log(LogLevel::Warning, "the key file was missing, so the values in " + StoreFile().string()
                    + " cannot be read; they are treated as missing");
        return true;
    }

    // Only a missing file leads to a new key. Any other problem leaves the file as it is and the
    // store unusable, because replacing the key would make existing values unreadable for good.
    bool LoadKey()
    {
        OwnerOnlyRead read = OwnerOnlyFile::Read(KeyFile(), kKeySize);
        if (read.missing)
            return CreateKey();
        std::string problem = read.problem;
        // The content is looked at only when no problem was reported.
        if (problem.empty() && read.content->size() != kKeySize)
            problem = "it does not hold a key";
        if (!problem.empty()) {
            Log(LogLevel::Error, "refusing the key file " + KeyFile().string() + ": " + problem);
            if (read.content)
                OPENSSL_cleanse(read.content->data(), read.content->size());
            return false;
        }
        std::copy(read.content->begin(), read.content->end(), key.begin());
        // The key now lives in `key`, so the copy in the read buffer is wiped.
        OPENSSL_cleanse(read.content->data(), read.content->size());
        return true;
    }

    void LoadEntries()
    {
        int fd = ::open(StoreFile().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            // A missing store is normal before the first Set, so it is not logged.
            if (errno != ENOENT)
                Log(LogLevel::Error, "cannot open " + StoreFile().string() + ": " + ErrnoText());
            return;
        }
        auto file = ReadAll(fd);
        ::close(fd);
        // Each step runs only if the one before gave a result; a failure in reading, decrypting or
        // parsing ends in the same message below.
        auto plain = file ? Decrypt(key, *file) : std::nullopt;
        auto parsed = plain ? Deserialize(*plain) : std::nullopt;
        // Wiped whether or not parsing succeeded.
        if (plain)
            OPENSSL_cleanse(plain->data(), plain->size());
        if (!parsed) {
            Log(LogLevel::Error, StoreFile().string()
                    + " is damaged or was written with another key; its values are treated as missing");
            return;
        }
        entries = std::move(*parsed);
    }

    // Writes `next` whole, atomically; the file on disk is either the old or the new store.
    bool Save(const Entries& next)
    {
        if (!usable) {
            Log(LogLevel::Error, "not usable (see the key file message above); nothing was stored");
            return false;
        }
        // The plain bytes are wiped right after encryption, before its outcome is checked, so the
        // failure path is covered too.
        auto plain = Serialize(next);
        auto sealed = Encrypt(key, plain);
        OPENSSL_cleanse(plain.data(), plain.size());
        if (!sealed) {
            Log(LogLevel::Error, "encryption failed; nothing was stored");
            return false;
        }
        // Sits in the same folder as the store, since rename replaces a file atomically only
        // within one file system.
        fs::path temporary = StoreFile();
        temporary += ".tmp";
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            Log(LogLevel::Error, "cannot write " + temporary.string() + ": " + ErrnoText());
            return false;
        }
        // Synced before the rename, so that after a crash the store's name does not point to data
        // that was never written out.
        bool ok = WriteAll(fd, sealed->data(), sealed->size()) && ::fsync(fd) == 0;
        // close comes first in the condition so that it runs even when writing failed; its own
        // error counts as a failure too.
        ok = ::close(fd) == 0 && ok;
        if (!ok || ::rename(temporary.c_str(), StoreFile().c_str()) != 0) {
            Log(LogLevel::Error, "cannot replace " + StoreFile().string() + ": " + ErrnoText());
            ::unlink(temporary.c_str());
            return false;
        }
        // Syncing the folder makes the rename itself last through a power loss. The new store is
        // already in place, so a failure here does not fail the save.
        int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        // Reached only after the file was replaced, so a failed save leaves memory and disk
        // agreeing on the old values.
        entries = next;
        return true;
    }
};

// The folder must be set first, since both file paths derive from it, and the key must be loaded
// before the entries it decrypts. A failure to create the folder is not reported here; it shows up
// when the key file cannot be created.
FileSecureStore::FileSecureStore(const fs::path& folder)
    : m_impl(std::make_unique<Impl>())
{
    m_impl->folder = folder;
    std::error_code error;
    fs::create_directories(folder, error);
    m_impl->usable = m_impl->LoadKey();
    if (m_impl->usable)
        m_impl->LoadEntries();
}

// Clears the key before its memory is released.
FileSecureStore::~FileSecureStore() { OPENSSL_cleanse(m_impl->key.data(), m_impl->key.size()); }

bool FileSecureStore::IsUsable() const { return m_impl->usable; }
fs::path FileSecureStore::StoreFile() const { return m_impl->StoreFile(); }
fs::path FileSecureStore::KeyFile() const { return m_impl->KeyFile(); }

std::optional<std::string> FileSecureStore::Get(const std::string& key) const
{
    auto found = m_impl->entries.find(key);
    if (found == m_impl->entries.end())
        return std::nullopt;
    return found->second;
}

// Works on a copy so that a failed Save changes nothing; the price is that each call rewrites the
// whole file. An existing key gets the new value.
bool FileSecureStore::Set(const std::string& key, const std::string& value)
{
    Entries next = m_impl->entries;
    next[key] = value;
    return m_impl->Save(next);
}

bool FileSecureStore::Exists(const std::string& key) const { return m_impl->entries.count(key) != 0; }

bool FileSecureStore::Delete(const std::string& key)
{
    // Deleting an absent key succeeds without touching the disk, even when the store is not
    // usable.
    if (!m_impl->entries.count(key))
        return true;
    Entries next = m_impl->entries;
    next.erase(key);
    return m_impl->Save(next);
}

}
