#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The player's persistent integers (coins, level, settings) in one database file. Every write is
// committed to disk before SetInt returns, so a crash or a power cut loses nothing that was set.
// Only a file the database reports as corrupt or not a database (or something that is no file at all)
// is moved aside, never deleted. A file that cannot be written just now (a full disk, a file the game
// may not write) is kept: its values are read into memory, the game plays on from there, and every
// later write tries the file again and, once it works, writes all values back. Main thread only.
class KeyValueStore {
public:
    // An empty store in memory until Open is called.
    KeyValueStore();
    ~KeyValueStore();
    KeyValueStore(KeyValueStore&& other) noexcept;
    KeyValueStore& operator=(KeyValueStore&& other) noexcept;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Uses the store file at the path, creating its folder and the file when missing. A corrupt file is
    // logged, renamed to "<name>.corrupt-<UTC time>" and replaced by a fresh one. A write-ahead journal
    // damaged in the middle (replay would drop writes after the damage) is copied with its file to
    // "<name>.damaged-<UTC time>" first. Returns false when the values live in memory for now (the file
    // cannot be written, or none can be made): see Saving.
    bool Open(const std::filesystem::path& file);

    // The stored value, or defaultValue when the key is missing or its value cannot be read.
    int GetInt(const std::string& key, int defaultValue = 0);
    // Stores the value durably. When the file cannot take it, the value is kept in memory (logged, and
    // Saving turns false) and written with the others once the file works again.
    void SetInt(const std::string& key, int value);
    // Stores every value in one transaction: after a crash either all of them or none are in the file.
    // Kept in memory like SetInt when the file cannot take them.
    void SetInts(const std::vector<std::pair<std::string, int>>& values);
    bool HasKey(const std::string& key);
    // Removes the key (nothing happens when it is missing); durable like SetInt. Inside a batch it goes
    // at once, before the batch's writes.
    void DeleteKey(const std::string& key);

    // While one lives, the store's writes (SetInt, SetInts) are held and read back from memory; when the
    // outermost one ends they go to the file in one transaction, so a crash keeps all of them or none.
    // For several writers that together make one change (a purchase's coins, stocks and receipt).
    class Batch {
    public:
        explicit Batch(KeyValueStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueStore& store;
    };

    // Every key with its value as the file has it, in key order (values that are not 32-bit integers left
    // out; writes an open batch holds not yet among them); empty when
    // they cannot be read (logged).
    std::vector<std::pair<std::string, int>> Entries();

    // The file in use; empty while the store lives in memory.
    const std::filesystem::path& File() const;

    // False while values that should be in a file live only in memory, because it cannot be written.
    bool Saving() const { return pendingFile.empty(); }
    // Why values are not being saved, in a few words for the player; empty while Saving.
    const std::string& SaveProblem() const { return saveProblem; }
    // While not Saving: tries the file again and, when it works, writes every value to it. True when
    // values are being saved afterwards. Writes try by themselves; this is for a retry on a timer.
    bool Retry();

private:
    struct Database;
    void KeepInMemory(const std::filesystem::path& file, const std::string& problem);
    void AfterWriteFailed(const char* what, const std::string& key, const std::string& error);

    // The value a batch holds for the key, or null.
    const int* Held(const std::string& key) const;
    void Hold(const std::string& key, int value);
    void WriteAll(const std::vector<std::pair<std::string, int>>& values);

    std::unique_ptr<Database> database;
    int batches = 0;                               // batches open
    std::vector<std::pair<std::string, int>> held; // their writes, in order, one entry per key
    std::filesystem::path pendingFile;             // the file values go back to once it can be written
    std::string saveProblem;
};

} // namespace engine
