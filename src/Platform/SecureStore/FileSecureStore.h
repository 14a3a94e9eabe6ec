#pragma once
// The secure store as one AES-256-GCM encrypted file ("secure.store") beside its key file ("secure.key") in a
// folder (the data folder). The key is 32 random bytes in a file created owner-only (0600); a key file that
// others may read, or that another user owns, is refused and the store stays unusable (reads empty, writes fail).
//
// The whole store is read once at construction and kept in memory; each write re-encrypts it with a fresh nonce
// and replaces the file atomically (temporary file, fsync, rename). A file that fails its integrity check
// (tampered, truncated, other key) reads as empty and is logged; it is never decoded into garbage.
// Values are never logged.

#include "Platform/SecureStore/ISecureStore.h"

#include <filesystem>
#include <memory>

namespace Platform {

class FileSecureStore final : public ISecureStore {
public:
    explicit FileSecureStore(const std::filesystem::path& folder);
    ~FileSecureStore() override;
    FileSecureStore(const FileSecureStore&) = delete;
    FileSecureStore& operator=(const FileSecureStore&) = delete;

    // False when the key file was refused or could not be made.
    bool IsUsable() const override;
    std::filesystem::path StoreFile() const;
    std::filesystem::path KeyFile() const;

    std::optional<std::string> Get(const std::string& key) const override;
    bool Set(const std::string& key, const std::string& value) override;
    bool Exists(const std::string& key) const override;
    bool Delete(const std::string& key) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}
