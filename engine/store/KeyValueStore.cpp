/*
 * Keeps integers by string key in an SQLite file and falls back to a database in memory when the
 * file cannot be used. Opening copies a damaged journal aside, checks the file, and either uses
 * it, moves a bad one away and starts afresh, or loads what can be read into memory. In that last
 * case pendingFile names the file, and later writes end in Retry, which carries the rows over once
 * the file opens again. While a Batch is alive, set values wait in `held`, where single-key reads
 * look first, and they are written in one transaction when the outermost batch ends.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/platform/FileSync.h"
#include "engine/platform/Log.h"
#include "engine/store/WalInspector.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

namespace engine {

namespace {

const char* const kExpectedSchema = "expected table ints(key TEXT PRIMARY KEY, value INTEGER)";
// STRICT makes SQLite refuse a value that does not fit the column's type. An existing table that
// passed the column check is left as it is.
const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) "
    "STRICT, WITHOUT ROWID";
const char* const kGet = "SELECT value FROM ints WHERE key = ?1";
// One statement both inserts a new key and overwrites an old one, so writers need not look the key
// up first.
const char* const kSet =
    "INSERT INTO ints(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
const char* const kDelete = "DELETE FROM ints WHERE key = ?1";

// Milliseconds a call waits for another process (a second game instance) to release the file.
const int kBusyTimeoutMs = 1000;

// Binds the key of one hot call and leaves the statement ready for the next one.
class KeyBinding {
public:
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so the key must outlive this
    // object.
    KeyBinding(sqlite3_stmt* statement, const std::string& key) : statement(statement) {
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    }
    // Runs on early returns too. A SELECT that is not reset would hold its read lock on the file,
    // and a statement has to be reset before it can be bound again.
    ~KeyBinding() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    KeyBinding(const KeyBinding&) = delete;
    KeyBinding& operator=(const KeyBinding&) = delete;

private:
    sqlite3_stmt* statement;
};

// Runs one statement to the end; the first column of its first row goes to firstValue.
int Run(sqlite3* connection, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(connection, sql, -1, &statement, nullptr);
    bool seenRow = false;
    // A failed prepare skips the loop and its code is returned. Otherwise rc goes from OK through
    // any number of ROW to DONE, which is reported as OK below.
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && !seenRow && firstValue) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            *firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        seenRow = seenRow || rc == SQLITE_ROW;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Makes a created or renamed entry in the folder survive a power cut, not only the file's bytes.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        FileSync::Sync(fd);
        ::close(fd);
    }
}

// The stamp has no colons or spaces, so it can go into a file name; its 16 characters fit the
// buffer.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// True when anything, even a dangling link, stands at the path.
bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    // symlink_status does not follow the link; following it would report a dangling link as
    // nothing there. The error code keeps a failed query from throwing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// Appends to the whole name, extension included: "save.db" with "-wal" gives "save.db-wal", the
// name SQLite uses.
std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// Renames the file and its journal companions to "<file>.corrupt-<stamp>[-n]"; the new name, or empty
// with the reason in error. A companion left behind would be replayed into the fresh store, so it
// counts as a failure too.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path target = base;
    // A rename would silently replace an existing file, so a free name is sought: a second move
    // within the same second gets "-2".
    for (int n = 2; Exists(target); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    // Once one rename has failed, the remaining ones are skipped.
    for (const char* companion : {"-wal", "-shm"}) {
        std::filesystem::path from = WithSuffix(file, companion);
        if (!ec && Exists(from)) {
            std::filesystem::rename(from, WithSuffix(target, companion), ec);
        }
    }
    // Done after a failure too, as the main file may already have been moved.
    SyncFolder(file.parent_path());
    if (ec) {
        // If the file is still in place, its own rename failed. Otherwise a companion's did, and
        // the message tells where the main file went.
        error = Exists(file) ? ec.message()
                             : fmt::format("{}, after moving it to \"{}\"", ec.message(), target.string());
        return {};
    }
    return target;
}

} // namespace

// Owns one connection and its prepared statements. An empty `file` marks a store in memory, which
// the write methods test to decide whether there is anything to fall back from.
struct KeyValueStore::Database {
    sqlite3* connection = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::filesystem::path file;

    // The outcome of trying one store file.
    struct Attempt {
        std::unique_ptr<Database> database;
        // Worded to follow the file's name in a log line, as in "is corrupt (...)".
        std::string problem;
        bool fileIsBad = false; // the file is there but cannot serve as a store: it is to be moved aside
    };
    // Opens and checks the file, creating it when missing.
    static Attempt TryFile(const std::filesystem::path& file);
    static std::unique_ptr<Database> InMemory();
    static Attempt Failed(std::string problem, bool fileIsBad);
    static Attempt FailedWith(int rc, const std::string& message, bool existed);

    // Statements go before their connection. Null handles are accepted by these calls, so a
    // half-opened database can be dropped at any step of TryFile.
    ~Database() {
        sqlite3_finalize(get);
        sqlite3_finalize(set);
        sqlite3_finalize(remove);
        sqlite3_close_v2(connection);
    }

    std::string Where() const { return file.empty() ? "(in memory)" : fmt::format("\"{}\"", file.string()); }
    std::string LastError() const { return sqlite3_errmsg(connection); }

    // Empty when the file is new or holds our table; otherwise what is wrong with it. Only reads, so a
    // file that is not ours is moved aside with the bytes it had.
    std::string SchemaProblem() {
        std::string objects;
        int rc = Run(connection, "SELECT count(*) FROM sqlite_schema", &objects);
        if (rc != SQLITE_OK) {
            return LastError();
        }
        // A file without any schema objects counts as new. Other tables beside a matching `ints`
        // are accepted.
        return objects == "0" || HasExpectedColumns() ? std::string() : std::string(kExpectedSchema);
    }

    // Joins name, type and key position of each column into one string and compares it whole, so
    // an extra, missing or reordered column fails. Without the table there are no rows and the
    // string stays empty.
    bool HasExpectedColumns() {
        sqlite3_stmt* columns = nullptr;
        sqlite3_prepare_v2(connection, "SELECT name, type, pk FROM pragma_table_info('ints') ORDER BY cid",
                           -1, &columns, nullptr);
        std::string found;
        while (sqlite3_step(columns) == SQLITE_ROW) {
            for (int i = 0; i < 3; ++i) {
                const unsigned char* text = sqlite3_column_text(columns, i);
                found += text ? reinterpret_cast<const char*>(text) : "";
                found += ' ';
            }
        }
        sqlite3_finalize(columns);
        return found == "key TEXT 1 value INTEGER 0 ";
    }

    // Needs the table to exist, because SQLite resolves names when it compiles a statement; both
    // callers run kCreateTable first.
    int Prepare() {
        int rc = sqlite3_prepare_v3(connection, kGet, -1, SQLITE_PREPARE_PERSISTENT, &get, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_prepare_v3(connection, kSet, -1, SQLITE_PREPARE_PERSISTENT, &set, nullptr);
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_prepare_v3(connection, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &remove, nullptr);
        }
        return rc;
    }

    // Runs a prepared write for the key (a value binds as ?2); the error, or "" when it is committed.
    std::string Change(sqlite3_stmt* statement, const std::string& key, const int* value) {
        KeyBinding binding(statement, key);
        if (value != nullptr) {
            sqlite3_bind_int(statement, 2, *value);
        }
        // Outside an explicit transaction SQLite commits as the statement finishes, so DONE means
        // the change is committed.
        if (sqlite3_step(statement) == SQLITE_DONE) {
            FileSync::AfterCommit();
            return {};
        }
        // Taken before the rollback, which would overwrite the connection's message.
        std::string error = LastError();
        RollBackIfOpen();
        return error;
    }

    // Writes every key and value in one transaction; the error, or "" when all of them are committed.
    std::string ChangeAll(const std::vector<std::pair<std::string, int>>& values) {
        // IMMEDIATE takes the write lock up front, so a file locked by another process fails here
        // and not halfway through the rows.
        int rc = Run(connection, "BEGIN IMMEDIATE");
        for (size_t i = 0; rc == SQLITE_OK && i < values.size(); ++i) {
            // Scoped to one round, so the shared statement is reset before the next key is bound.
            KeyBinding binding(set, values[i].first);
            sqlite3_bind_int(set, 2, values[i].second);
            rc = sqlite3_step(set) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
        }
        if (rc == SQLITE_OK) {
            rc = Run(connection, "COMMIT");
        }
        std::string error = rc == SQLITE_OK ? std::string() : LastError();
        // Does nothing after a successful commit, as no transaction is open then.
        RollBackIfOpen();
        if (error.empty()) {
            FileSync::AfterCommit();
        }
        return error;
    }

    // Every row, from this connection; false when they cannot be read.
    bool ReadRows(std::vector<std::pair<std::string, sqlite3_int64>>& rows) {
        sqlite3_stmt* all = nullptr;
        int rc = sqlite3_prepare_v2(connection, "SELECT key, value FROM ints", -1, &all, nullptr);
        // Rows are appended to what the caller passed, and a failure midway leaves those read so
        // far, so a caller that tries another source has to clear them first.
        while (rc == SQLITE_OK || rc == SQLITE_ROW) {
            rc = sqlite3_step(all);
            if (rc == SQLITE_ROW) {
                const unsigned char* key = sqlite3_column_text(all, 0);
                rows.emplace_back(key ? reinterpret_cast<const char*>(key) : "",
                                  sqlite3_column_int64(all, 1));
            }
        }
        sqlite3_finalize(all);
        return rc == SQLITE_DONE;
    }

    // Makes this store hold exactly the rows, in one transaction; false (rolled back) on a failure.
    bool ReplaceRows(const std::vector<std::pair<std::string, sqlite3_int64>>& rows) {
        int rc = Run(connection, "BEGIN IMMEDIATE");
        if (rc == SQLITE_OK) {
            // Clearing first keeps keys deleted in the source from surviving here. Being in the
            // same transaction, the old rows come back if a later insert fails.
            rc = Run(connection, "DELETE FROM ints");
        }
        for (size_t i = 0; rc == SQLITE_OK && i < rows.size(); ++i) {
            KeyBinding binding(set, rows[i].first);
            // Bound as 64 bits, so a stored value outside the range of int is carried over
            // unchanged.
            sqlite3_bind_int64(set, 2, rows[i].second);
            rc = sqlite3_step(set) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
        }
        if (rc == SQLITE_OK) {
            rc = Run(connection, "COMMIT");
        }
        RollBackIfOpen();
        if (rc == SQLITE_OK) {
            FileSync::AfterCommit();
        }
        return rc == SQLITE_OK;
    }

    // The rows of a store file that cannot be opened for writing, read without writing anything: an
    // exclusive lock keeps the journal index in memory, so not even it needs to be created.
    static bool SalvageRows(const std::filesystem::path& file,
                            std::vector<std::pair<std::string, sqlite3_int64>>& rows) {
        std::error_code ec;
        // A missing file ends here as well, and neither open mode below would create one.
        if (!std::filesystem::is_regular_file(file, ec)) {
            return false;
        }
        for (int flags : {SQLITE_OPEN_READWRITE, SQLITE_OPEN_READONLY}) {
            // A new reader for each mode; its destructor closes the connection even when opening
            // failed.
            Database reader;
            if (sqlite3_open_v2(file.c_str(), &reader.connection, flags | SQLITE_OPEN_NOMUTEX, nullptr) !=
                SQLITE_OK) {
                continue;
            }
            // Closing the last connection would otherwise copy the journal into the file, which is
            // a write.
            sqlite3_db_config(reader.connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            // The first mode may have failed partway and left some rows behind.
            rows.clear();
            if (Run(reader.connection, "PRAGMA locking_mode = EXCLUSIVE") == SQLITE_OK &&
                reader.ReadRows(rows)) {
                return true;
            }
        }
        rows.clear();
        return false;
    }

    // A write that failed inside a transaction must not leave it open for the next write to commit.
    void RollBackIfOpen() {
        // Autocommit is off only inside a transaction. SQLite ends the transaction itself on some
        // errors, and a ROLLBACK would then fail.
        if (!sqlite3_get_autocommit(connection)) {
            Run(connection, "ROLLBACK");
        }
    }
};

auto KeyValueStore::Database::Failed(std::string problem, bool fileIsBad) -> Attempt {
    return {nullptr, std::move(problem), fileIsBad};
}

// Sorts an SQLite error into a message and the choice of moving the file aside. Only a file that
// is not a database or is corrupt is marked bad; for anything else its contents may be fine, so it
// stays where it is.
auto KeyValueStore::Database::FailedWith(int rc, const std::string& message, bool existed) -> Attempt {
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xff is 5, SQLITE_BUSY.
    int primary = rc & 0xff;
    // Tested before `existed`, since a file that was missing a moment ago may be held by another
    // process that has just created it.
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        return Failed("is in use by another process (" + message + ")", false);
    }
    if (!existed) {
        return Failed("cannot be created (" + message + ")", false);
    }
    if (primary == SQLITE_NOTADB) {
        return Failed("is not a database (" + message + ")", true);
    }
    if (primary == SQLITE_CORRUPT) {
        return Failed("is corrupt (" + message + ")", true);
    }
    // a full disk, an I/O error, a file the game may not write: the file itself may be fine
    if (primary == SQLITE_FULL) {
        return Failed("cannot be written, the disk is full (" + message + ")", false);
    }
    return Failed("cannot be written or read just now (" + message + ")", false);
}

// The order matters: the checks that only read come first, and the journal mode, table and
// statements follow once the file is known to be a usable store. Every early return closes the
// connection through the unique_ptr.
auto KeyValueStore::Database::TryFile(const std::filesystem::path& file) -> Attempt {
    std::error_code ec;
    if (!file.parent_path().empty()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (ec) {
        return Failed("cannot be created (folder: " + ec.message() + ")", false);
    }
    // Noted before opening, which may create the file. It later decides the wording of errors and
    // whether the folder needs syncing.
    bool existed = Exists(file);
    // Catches a folder and also a dangling link, which Exists reports but which leads to no
    // regular file.
    if (existed && !std::filesystem::is_regular_file(file, ec)) {
        return Failed("cannot be opened (it is not a file)", true);
    }

    auto database = std::make_unique<Database>();
    database->file = file;
    // With NOMUTEX SQLite does not lock the connection itself, so it must not be used from two
    // threads at once.
    int rc = sqlite3_open_v2(file.c_str(), &database->connection,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open normally still leaves a connection that holds the message; it is null only
        // when memory for it ran out.
        return FailedWith(rc, database->connection ? database->LastError() : "out of memory", existed);
    }
    sqlite3_extended_result_codes(database->connection, 1);
    sqlite3_busy_timeout(database->connection, kBusyTimeoutMs);
    // Until the file has passed its checks, closing must neither checkpoint into it nor delete its
    // journal: a file that fails them is moved aside as it was found.
    sqlite3_db_config(database->connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string check;
    // SQLite reads the file lazily, so one that is not a database tends to show up here and not at
    // the open above. A sound file gives the single row "ok"; otherwise the first problem found is
    // kept.
    rc = Run(database->connection, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) {
        return FailedWith(rc, database->LastError(), existed);
    }
    if (check != "ok") {
        return Failed("failed its integrity check (" + check + ")", true);
    }
    if (std::string schema = database->SchemaProblem(); !schema.empty()) {
        return Failed("has the wrong schema (" + schema + ")", true);
    }
    // set before the journal changes, which itself writes
    rc = Run(database->connection,
             FileSync::WaitsForDisk() ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = OFF");
    std::string journal;
    if (rc == SQLITE_OK) {
        // SQLite answers with the mode now in force, which may not be the one asked for. That is
        // no error, so the answer is compared further down and only logged.
        rc = Run(database->connection, "PRAGMA journal_mode = WAL", &journal);
    }
    if (rc == SQLITE_OK) {
        rc = Run(database->connection, kCreateTable);
    }
    if (rc == SQLITE_OK) {
        rc = database->Prepare();
    }
    if (rc != SQLITE_OK) {
        return FailedWith(rc, database->LastError(), existed);
    }
    // SQLite opens a write-protected file read-only even when asked for read and write. With the
    // journal mode and table already in place, the steps above can succeed on such a file, so it
    // is asked directly.
    if (sqlite3_db_readonly(database->connection, "main") == 1) {
        return Failed("cannot be written (read-only)", false);
    }
    if (journal != "wal") {
        Log::Warning("Store file \"{}\": write-ahead journal unavailable, using journal mode {}",
                     file.string(), journal);
    }
    if (!existed) {
        SyncFolder(file.parent_path());
    }
    // The file has passed, so closing may again bring the journal into it.
    sqlite3_db_config(database->connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {std::move(database), {}, false};
}

// The last fallback. The store's methods use `database` without a null check, so a failure here
// ends the program.
auto KeyValueStore::Database::InMemory() -> std::unique_ptr<Database> {
    auto database = std::make_unique<Database>();
    int rc = sqlite3_open_v2(":memory:", &database->connection,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        rc = Run(database->connection, kCreateTable);
    }
    if (rc == SQLITE_OK) {
        rc = database->Prepare();
    }
    if (rc != SQLITE_OK) {
        Log::Error("Store: cannot create an in-memory store ({})", sqlite3_errstr(rc));
        std::abort();
    }
    return database;
}

// Usable before Open: values live in memory and no file is pending.
KeyValueStore::KeyValueStore() : database(Database::InMemory()) {}
// Defaulted here, where Database is a complete type, as its unique_ptr needs to delete it.
KeyValueStore::~KeyValueStore() = default;
KeyValueStore::KeyValueStore(KeyValueStore&& other) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&& other) noexcept = default;

namespace {

// Replay of a journal damaged in the middle drops every write after the damage: the file and its
// journal are copied first, so that those writes can still be got back by hand.
void KeepDamagedJournal(const std::filesystem::path& file) {
    WalInspector::Report report = WalInspector::Inspect(file);
    if (!report.damaged) {
        return;
    }
    std::string base = file.string() + ".damaged-" + UtcStamp();
    std::filesystem::path target = base;
    for (int n = 2; Exists(target); ++n) {
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    // Copied and not moved, because the store goes on with the original. The journal is copied
    // only if the file was, and a failure is logged without stopping the open.
    std::filesystem::copy_file(file, target, ec);
    if (!ec) {
        std::filesystem::copy_file(WithSuffix(file, "-wal"), WithSuffix(target, "-wal"), ec);
    }
    SyncFolder(file.parent_path());
    if (ec) {
        Log::Error(
            "Store file \"{}\": its journal is damaged after {} good writes and {} later ones cannot be "
            "replayed; they cannot be copied aside either ({})",
            file.string(), report.validCommits, report.committedAfter, ec.message());
        return;
    }
    Log::Error("Store file \"{}\": its journal is damaged after {} good writes and {} later ones cannot be "
               "replayed; the file and its journal were copied to \"{}\"",
               file.string(), report.validCommits, report.committedAfter, target.string());
}

} // namespace

// Returns true when the values are backed by the file, including a fresh one after a bad file was
// moved away. On false the store still works, in memory.
bool KeyValueStore::Open(const std::filesystem::path& file) {
    // Closes the connection held so far before the file is inspected, which matters when the same
    // file is opened again.
    database.reset();
    pendingFile.clear();
    saveProblem.clear();
    // Has to come before TryFile, since opening the database replays the journal.
    KeepDamagedJournal(file);
    Database::Attempt attempt = Database::TryFile(file);
    if (attempt.fileIsBad) {
        std::string error;
        std::filesystem::path moved = MoveAside(file, error);
        if (moved.empty()) {
            Log::Error("Store file \"{}\" {}; it cannot be moved aside ({}); values are kept in memory only",
                       file.string(), attempt.problem, error);
            // pendingFile stays empty here, so later writes do not try this file again.
            database = Database::InMemory();
            return false;
        }
        Log::Error("Store file \"{}\" {}; moved it to \"{}\" and started a fresh store", file.string(),
                   attempt.problem, moved.string());
        // The name is free now, so this creates a new store. It is tried only once more; any
        // failure falls through to memory.
        attempt = Database::TryFile(file);
    }
    if (!attempt.database) {
        KeepInMemory(file, attempt.problem);
        return false;
    }
    database = std::move(attempt.database);
    return true;
}

// Used when the file cannot serve for now. Its rows are read first, so the game sees its earlier
// values; if they cannot be read, the store in memory starts empty.
void KeyValueStore::KeepInMemory(const std::filesystem::path& file, const std::string& problem) {
    std::vector<std::pair<std::string, sqlite3_int64>> rows;
    bool read = Database::SalvageRows(file, rows);
    database = Database::InMemory();
    database->ReplaceRows(rows);
    pendingFile = file;
    saveProblem = "Progress cannot be saved right now: the save file " + problem;
    Log::Error("Store file \"{}\" {}; {} values are kept in memory and written to it once it can be written",
               file.string(), problem, read ? fmt::format("its {}", rows.size()) : std::string("the"));
}

// Switches from the file to memory after a failed write. The rows copied do not include that
// write, so callers repeat it on the new database.
void KeyValueStore::AfterWriteFailed(const char* what, const std::string& key, const std::string& error) {
    std::vector<std::pair<std::string, sqlite3_int64>> rows;
    // A copy, because the database that owns the path is replaced below.
    std::filesystem::path file = database->file;
    // A connection that can no longer write can often still read; if not, the file is read through
    // a fresh connection.
    if (!database->ReadRows(rows)) {
        rows.clear();
        Database::SalvageRows(file, rows);
    }
    database = Database::InMemory();
    database->ReplaceRows(rows);
    pendingFile = file;
    saveProblem = "Progress cannot be saved right now: the save file cannot be written";
    Log::Error("Store file \"{}\": cannot {} key \"{}\" ({}); values are kept in memory and written to it "
               "once it can be written",
               file.string(), what, key, error);
}

// Returns true when nothing is pending or the file has taken the values. While a file is pending,
// each call repeats all the checks of TryFile and may wait out the busy timeout.
bool KeyValueStore::Retry() {
    if (pendingFile.empty()) {
        return true;
    }
    Database::Attempt attempt = Database::TryFile(pendingFile);
    std::vector<std::pair<std::string, sqlite3_int64>> rows;
    // The database in memory is given up only after its rows are committed to the file. They
    // replace the file's rows and are not merged with them. A file found bad here is not moved
    // aside.
    if (!attempt.database || !database->ReadRows(rows) || !attempt.database->ReplaceRows(rows)) {
        return false;
    }
    Log::Info("Store file \"{}\" can be written again; its {} values are saved", pendingFile.string(),
              rows.size());
    database = std::move(attempt.database);
    pendingFile.clear();
    saveProblem.clear();
    return true;
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) {
    // Lets code inside a batch read back what it has just set.
    if (const int* value = Held(key)) {
        return *value;
    }
    KeyBinding binding(database->get, key);
    int rc = sqlite3_step(database->get);
    if (rc == SQLITE_ROW) {
        sqlite3_int64 value = sqlite3_column_int64(database->get, 0);
        // The column holds 64 bits: 2147483648, one above INT_MAX, is logged and answered with the
        // default instead of being cut. A missing key gives the default without a log entry.
        if (value >= INT_MIN && value <= INT_MAX) {
            return static_cast<int>(value);
        }
        Log::Error("Store file {}: key \"{}\" holds {}, expected a 32-bit integer", database->Where(), key,
                   value);
    } else if (rc != SQLITE_DONE) {
        Log::Error("Store file {}: cannot read key \"{}\" ({})", database->Where(), key,
                   database->LastError());
    }
    return defaultValue;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    if (batches > 0) {
        Hold(key, value);
        return;
    }
    if (std::string error = database->Change(database->set, key, &value); !error.empty()) {
        // Already in memory, so there is nothing to fall back to; going on would also overwrite
        // pendingFile with this empty path.
        if (database->file.empty()) {
            Log::Error("Store (in memory): cannot write key \"{}\" = {} ({})", key, value, error);
            return;
        }
        AfterWriteFailed("write", key, error);
        // Goes to the database in memory that AfterWriteFailed has just put in place.
        database->Change(database->set, key, &value);
    }
    // Called after a good write too: with a file pending, this carries the value just written
    // along with the rest, and otherwise it does nothing.
    Retry();
}

// When a key occurs twice the later value wins, both in a batch and in a direct write.
void KeyValueStore::SetInts(const std::vector<std::pair<std::string, int>>& values) {
    if (batches > 0) {
        for (const auto& [key, value] : values) {
            Hold(key, value);
        }
        return;
    }
    WriteAll(values);
}

// Writes all the values or none, then falls back and retries as SetInt does. The check for an
// empty list also makes front() valid in the messages.
void KeyValueStore::WriteAll(const std::vector<std::pair<std::string, int>>& values) {
    if (values.empty()) {
        return;
    }
    if (std::string error = database->ChangeAll(values); !error.empty()) {
        if (database->file.empty()) {
            Log::Error("Store (in memory): cannot write key \"{}\" and {} more ({})", values.front().first,
                       values.size() - 1, error);
            return;
        }
        AfterWriteFailed("write", values.front().first, error);
        database->ChangeAll(values);
    }
    Retry();
}

// Lists the database's rows; values waiting in an open batch are not among them.
std::vector<std::pair<std::string, int>> KeyValueStore::Entries() {
    std::vector<std::pair<std::string, sqlite3_int64>> rows;
    if (!database->ReadRows(rows)) {
        Log::Error("Store file {}: cannot read its keys ({})", database->Where(), database->LastError());
        return {};
    }
    // Keys are unique, so the order depends on them alone.
    std::sort(rows.begin(), rows.end());
    std::vector<std::pair<std::string, int>> entries;
    for (const auto& [key, value] : rows) {
        // Values outside the range of int are left out, without the log entry GetInt makes.
        if (value >= INT_MIN && value <= INT_MAX) {
            entries.emplace_back(key, static_cast<int>(value));
        }
    }
    return entries;
}

// Looks only for the row, so it is true even for a value too large for GetInt to return.
bool KeyValueStore::HasKey(const std::string& key) {
    if (Held(key) != nullptr) {
        return true;
    }
    KeyBinding binding(database->get, key);
    int rc = sqlite3_step(database->get);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("Store file {}: cannot read key \"{}\" ({})", database->Where(), key,
                   database->LastError());
    }
    return rc == SQLITE_ROW;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    // The delete runs at once, even inside a batch; a value still held for the key would bring it
    // back when the batch ends.
    std::erase_if(held, [&key](const auto& entry) { return entry.first == key; });
    if (std::string error = database->Change(database->remove, key, nullptr); !error.empty()) {
        if (database->file.empty()) {
            Log::Error("Store (in memory): cannot delete key \"{}\" ({})", key, error);
            return;
        }
        AfterWriteFailed("delete", key, error);
        database->Change(database->remove, key, nullptr);
    }
    Retry();
}

// The pointer leads into `held` and is good only until that list changes.
const int* KeyValueStore::Held(const std::string& key) const {
    for (const auto& [heldKey, value] : held) {
        if (heldKey == key) {
            return &value;
        }
    }
    return nullptr;
}

// Keeps one entry per key, at its first place: a=1, b=2, a=3 leaves a=3, b=2.
void KeyValueStore::Hold(const std::string& key, int value) {
    for (auto& [heldKey, heldValue] : held) {
        if (heldKey == key) {
            heldValue = value;
            return;
        }
    }
    held.emplace_back(key, value);
}

// Batches nest by counting. With two open, ending the inner one takes the count from 2 to 1 and
// writes nothing; ending the outer one reaches 0 and writes.
KeyValueStore::Batch::Batch(KeyValueStore& store) : store(store) {
    ++store.batches;
}

KeyValueStore::Batch::~Batch() {
    if (--store.batches == 0) {
        // The list is taken out and cleared before writing, so the store is out of its batch state
        // with nothing held when the write runs.
        std::vector<std::pair<std::string, int>> values = std::move(store.held);
        store.held.clear();
        store.WriteAll(values);
    }
}

// Empty while the values are in memory, also when a file is pending.
const std::filesystem::path& KeyValueStore::File() const {
    return database->file;
}

} // namespace engine
