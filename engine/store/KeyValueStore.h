#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// The player's persistent integers (coins, level, settings) in one database file. Every write is
// committed to disk before SetInt returns, so a crash or a power cut loses nothing that was set.
// A bad file is moved aside, never deleted; when no file can be used the store lives in memory and
// the game goes on. Main thread only.
class KeyValueStore {
public:
    // An empty store in memory until Open is called.
    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(KeyValueStore&& other) noexcept;
    KeyValueStore& operator=(KeyValueStore&& other) noexcept;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Uses the store file at the path, creating its folder and the file when missing. A corrupt or
    // unreadable file is logged, renamed to "<name>.corrupt-<UTC time>" and replaced by a fresh one.
    // Returns false when the store had to fall back to memory (values will not outlive the process).
    bool Open(const std::filesystem::path& file);

    // The stored value, or defaultValue when the key is missing or its value cannot be read.
    int GetInt(const std::string& key, int defaultValue = 0);
    // Stores the value durably; a failed write is logged and leaves the previous value in place.
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key);
    // Removes the key (nothing happens when it is missing); durable like SetInt.
    void DeleteKey(const std::string& key);

    // The file in use; empty while the store lives in memory.
    const std::filesystem::path& File() const;

private:
    struct Database;
    std::unique_ptr<Database> database;
};

} // namespace engine
