/*
 * Checks that a store of named integers keeps what it was given through reopening, batches, killed
 * processes, full disks and damaged files. Most tests write through one store, let its scope end
 * or leave it open on purpose, and then read the same file through a second store, so that a value
 * held only in memory cannot pass for a saved one. Damage is made by writing raw bytes or by using
 * SQLite directly before Open is called. What Open did about it is read from the files left in the
 * folder and from the captured log lines, whose number matters as much as their text.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/platform/FileSync.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be opened gives an empty string, the same as an empty file, so
// callers that care check existence or size as well.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // bytes can be read back at once. The parent folder has to exist already, as a stream does not
    // create it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string RandomBytes(size_t count, uint32_t seed) {
    // The generator is seeded by the caller, so a test damages its file with the same bytes on
    // every run.
    engine::Random random(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random.Range(0, 256));
    }
    return bytes;
}

// A database written by someone else, straight through the library.
void MakeDatabase(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper only, and the calling test goes on with whatever
    // file is there.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Files in the folder whose names start with the prefix.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix)) {
            found.push_back(entry.path());
        }
    }
    // Directory iteration has no set order; sorting lets callers rely on indexes, with a file
    // coming before its own name plus "-shm" or "-wal".
    std::sort(found.begin(), found.end());
    return found;
}

// The store files moved aside in the folder, without their journal companions.
std::vector<fs::path> MovedStores(const fs::path& folder) {
    std::vector<fs::path> found = FilesStartingWith(folder, "save.db.corrupt-");
    // Companions share the prefix of the file they belong to, so without this one moved store with
    // a journal would count as two or three.
    std::erase_if(found, [](const fs::path& path) {
        std::string name = path.filename().string();
        return name.ends_with("-wal") || name.ends_with("-shm");
    });
    return found;
}

} // namespace

// Each test gets its own empty folder; the store file lives in a subfolder that does not exist yet.
class KeyValueStore : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter separates tests run in one process and the process id separates test
        // processes running side by side. A folder left by an earlier process that had the same id
        // is removed below.
        static int counter = 0;
        folder = fs::temp_directory_path() /
                 ("curbside-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(folder);
        file = folder / "data" / "save.db";
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    fs::path file;
    engine::LogCapture capture;
};

TEST_F(KeyValueStore, NewFileGivesDefaultsForMissingKeys) {
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));

    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(store.File(), file);
    EXPECT_EQ(store.GetInt("Coin"), 0);
    EXPECT_EQ(store.GetInt("SoundsActive", 1), 1);
    EXPECT_FALSE(store.HasKey("Coin"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(KeyValueStore, SetValuesAreReadBackAndCanBeDeleted) {
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));

    store.SetInt("Coin", 120);
    store.SetInt("Level", 0);
    store.SetInt("min", INT_MIN);
    // The two ends of the int range have to come back unchanged, not clipped or wrapped.
    store.SetInt("max", INT_MAX);
    store.SetInt("Coin", -5);

    EXPECT_EQ(store.GetInt("Coin", 7), -5);
    // A stored 0 is a value, not a missing key: the default of 3 must not be returned.
    EXPECT_EQ(store.GetInt("Level", 3), 0);
    EXPECT_TRUE(store.HasKey("Level"));
    EXPECT_EQ(store.GetInt("min"), INT_MIN);
    EXPECT_EQ(store.GetInt("max"), INT_MAX);

    store.DeleteKey("Coin");
    // Deleting a key that does not exist must leave the others alone.
    store.DeleteKey("never set");
    EXPECT_FALSE(store.HasKey("Coin"));
    EXPECT_EQ(store.GetInt("Coin", 7), 7);
    EXPECT_TRUE(store.HasKey("Level"));
}

TEST_F(KeyValueStore, ValuesSurviveCloseAndReopen) {
    {
        // The inner scope ends this store before the second one opens the file, so the values
        // below can only come from disk.
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("Coin", 250);
        store.SetInt("Level", 11);
        store.SetInt("VibrationActive", 0);
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));

    EXPECT_EQ(store.GetInt("Coin"), 250);
    EXPECT_EQ(store.GetInt("Level"), 11);
    EXPECT_EQ(store.GetInt("VibrationActive", 1), 0);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

// A run whose folder goes at its end does not wait for the disk; what it commits reaches the file all
// the same, for the next open in that run.
TEST_F(KeyValueStore, WithoutWaitingForTheDiskValuesStillReachTheFile) {
    engine::FileSync::SetWaitForDisk(false);
    // The setting is shared by the whole process, so a destructor puts it back even when an ASSERT
    // leaves the test early; otherwise later tests would run without waiting for the disk.
    struct WaitAgain {
        ~WaitAgain() { engine::FileSync::SetWaitForDisk(true); }
    } waitAgain;
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("Coin", 250);
    }
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("Coin"), 250);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(KeyValueStore, ValuesSetTogetherAreReadBackTogetherAndReachTheFileAfterAFullDisk) {
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInts({{"Coin", 40}, {"ComboCoin", 6}});
    {
        // While this object lives, writes to the file fail. Its scope ends before Retry, which is
        // what gives Retry room to succeed.
        testing_support::FileSizeLimit full;
        store.SetInts({{"Coin", 34}, {"ComboCoin", 0}});
    }
    EXPECT_EQ(store.GetInt("Coin"), 34);
    EXPECT_EQ(store.GetInt("ComboCoin"), 0);

    EXPECT_TRUE(store.Retry());
    // Opened while the first store is still open, so the values must have reached the file through
    // Retry and not through closing.
    engine::KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.GetInt("Coin"), 34);
    EXPECT_EQ(reopened.GetInt("ComboCoin"), 0);
}

// A batch's writes are read back inside it, yet reach the file only together when it ends: another
// reader of the file sees none of them before, all of them after.
TEST_F(KeyValueStore, ABatchsWritesReachTheFileTogetherWhenItEnds) {
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("Coin", 10);
    {
        // A batch lasts as long as this object: its destructor is what sends the writes to the
        // file, and only when it is the outermost batch.
        engine::KeyValueStore::Batch outer(store);
        store.SetInt("Coin", 510);
        {
            engine::KeyValueStore::Batch inner(store);
            store.SetInts({{"unscrewBoosterCount", 5}, {"FreezeTimeBoosterCount", 4}});
        }
        store.SetInt("iap:t-1", 1);
        EXPECT_EQ(store.GetInt("Coin"), 510);
        EXPECT_TRUE(store.HasKey("iap:t-1"));

        // A separate store on the same file sees only what has been committed, so it reads 10
        // while the batch's own store already reads 510.
        engine::KeyValueStore reader;
        ASSERT_TRUE(reader.Open(file));
        EXPECT_EQ(reader.GetInt("Coin"), 10) << "not even the inner batch's end writes";
        EXPECT_FALSE(reader.HasKey("unscrewBoosterCount"));
    }
    engine::KeyValueStore reader;
    ASSERT_TRUE(reader.Open(file));
    // Keys are ordered by their bytes, so the capitals in "Coin" and "FreezeTimeBoosterCount" come
    // before the small letters of the other two.
    EXPECT_EQ(reader.Entries(),
              (std::vector<std::pair<std::string, int>>{
                  {"Coin", 510}, {"FreezeTimeBoosterCount", 4}, {"iap:t-1", 1}, {"unscrewBoosterCount", 5}}));
}

// A process stopped dead inside a batch leaves none of its writes; after it, all of them.
TEST_F(KeyValueStore, AWriterKilledInsideABatchLeavesNoneOfItsWrites) {
    for (bool killedInside : {true, false}) {
        // Each round needs a new file, or the 10 or 510 of the round before could be mistaken for
        // this one's result.
        fs::remove_all(folder);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            engine::KeyValueStore store;
            store.Open(file);
            store.SetInt("Coin", 10);
            {
                engine::KeyValueStore::Batch batch(store);
                store.SetInt("Coin", 510);
                store.SetInt("iap:t-1", 1);
                if (killedInside) {
                    // _exit ends the process without running destructors, so the batch is never
                    // ended and the file keeps the 10 written before it.
                    _exit(0);
                }
            }
            // The store's destructor is skipped here too: the end of the batch alone must have put
            // 510 into the file.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        engine::KeyValueStore reopened;
        ASSERT_TRUE(reopened.Open(file));
        EXPECT_EQ(reopened.GetInt("Coin"), killedInside ? 10 : 510) << killedInside;
        EXPECT_EQ(reopened.HasKey("iap:t-1"), !killedInside);
    }
}

TEST_F(KeyValueStore, EntriesListEveryKeyWithItsValueInKeyOrder) {
    using Entries = std::vector<std::pair<std::string, int>>;
    // A store that was not opened works from memory, and has to list its entries exactly as one
    // backed by a file does.
    for (const bool inMemory : {false, true}) {
        engine::KeyValueStore store;
        if (!inMemory) {
            ASSERT_TRUE(store.Open(file));
        }
        EXPECT_EQ(store.Entries(), Entries{}) << "in memory: " << inMemory;
        store.SetInt("Level", 3);
        store.SetInt("Coin", 120);
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        store.SetInt("Level", 4);

        EXPECT_EQ(store.Entries(), (Entries{{"Coin", 120}, {"Level", 4}})) << "in memory: " << inMemory;
    }
}

TEST_F(KeyValueStore, KeysAreStoredLiterally) {
    // Keys full of quotes, SQL text and parameter marks must be treated as plain data. The
    // explicit length of 10 keeps the zero byte inside "nul\0inside"; with "nul" as its neighbour,
    // a store that cut keys at the zero would merge the two, and 107 would overwrite 106.
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "'); DROP TABLE ints; --",
        "x' OR '1'='1",
        "?1 :key @p $v %s",
        "",
        std::string("nul\0inside", 10),
        std::string("nul"),
        "ünïcødé ключ",
    };
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        for (size_t i = 0; i < keys.size(); ++i) {
            store.SetInt(keys[i], static_cast<int>(i) + 100);
        }
    }
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store.GetInt(keys[i]), static_cast<int>(i) + 100) << "key " << keys[i];
    }
    // These are the parts of two stored keys before their quote, which would exist if a quote had
    // ended the key.
    EXPECT_FALSE(store.HasKey("x"));
    EXPECT_FALSE(store.HasKey("it"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
}

TEST_F(KeyValueStore, BadFileIsMovedAsideWithItsBytesAndReplacedByAFreshStore) {
    // One way to spoil the store file, and the words the error line has to use for it.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [](const fs::path& f) { WriteBytes(f, RandomBytes(5000, 1)); },
         "is not a database"},
        {"a text file", [](const fs::path& f) { WriteBytes(f, "Coin=100\nLevel=3\n"); }, "is not a database"},
        {"a database header over garbage",
         [](const fs::path& f) {
             // The length of 16 keeps the header's closing zero byte, which a plain literal would
             // lose. With 4080 random bytes the file is 4096 long and starts like a real database,
             // so checking the first bytes alone does not find it out.
             WriteBytes(f, std::string("SQLite format 3\0", 16) + RandomBytes(4080, 2));
         },
         "is not a database"},
        {"another program's database",
         [](const fs::path& f) { MakeDatabase(f, "CREATE TABLE scores(name TEXT, points INTEGER)"); },
         "has the wrong schema"},
        {"our table with other columns",
         [](const fs::path& f) { MakeDatabase(f, "CREATE TABLE ints(name TEXT, amount REAL)"); },
         "has the wrong schema"},
        {"damaged pages",
         [](const fs::path& f) {
             {
                 // This store has to be closed before the bytes are read: SQLite folds the journal
                 // into the main file when the last connection closes, and until then the pages to
                 // damage may not be there.
                 engine::KeyValueStore store;
                 store.Open(f);
                 for (int i = 0; i < 400; ++i) {
                     store.SetInt("key number " + std::to_string(i), i);
                 }
             }
             std::string bytes = ReadBytes(f);
             ASSERT_GT(bytes.size(), 3u * 4096);
             // Replaces bytes 4096 to 8191, the second page. The first page with the header and
             // schema stays whole, so the file still looks like a store and the damage is found
             // only by checking further in.
             bytes.replace(4096, 4096, RandomBytes(4096, 3));
             WriteBytes(f, bytes);
         },
         "is corrupt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(file.parent_path());
        c.make(file);
        const std::string bytes = ReadBytes(file);
        // Building the case can log lines of its own and the case before left one; the counts
        // below are for this Open only.
        capture.Clear();

        engine::KeyValueStore store;
        EXPECT_TRUE(store.Open(file));

        std::vector<fs::path> moved = MovedStores(file.parent_path());
        // Stops the test here if nothing was moved, since moved[0] is used from here on.
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), bytes);
        ASSERT_EQ(capture.Count(engine::LogLevel::Error), 1u);
        const std::string line = capture.Lines().back().text;
        EXPECT_NE(line.find(file.string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        EXPECT_NE(line.find(moved[0].string()), std::string::npos) << line;

        store.SetInt("Coin", 42);
        engine::KeyValueStore reopened;
        EXPECT_TRUE(reopened.Open(file));
        EXPECT_EQ(reopened.GetInt("Coin"), 42);
        // Still the one line from the first Open: the replacement file has to open without
        // complaint.
        EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    }
}

TEST_F(KeyValueStore, JournalFilesMoveAsideWithTheirCorruptFile) {
    fs::create_directories(file.parent_path());
    WriteBytes(file, RandomBytes(3000, 4));
    // A journal is matched to its database by name, so one left behind would sit beside the fresh
    // file as if it belonged to it.
    WriteBytes(fs::path(file.string() + "-wal"), "old journal");
    WriteBytes(fs::path(file.string() + "-shm"), "old index");

    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));

    std::vector<fs::path> moved = FilesStartingWith(file.parent_path(), "save.db.corrupt-");
    ASSERT_EQ(moved.size(), 3u);
    // The companions keep their suffix after the new name, so the set can still be opened together
    // as one database.
    EXPECT_EQ(moved[1].string(), moved[0].string() + "-shm");
    EXPECT_EQ(moved[2].string(), moved[0].string() + "-wal");
    EXPECT_EQ(ReadBytes(moved[2]), "old journal");
    // The fresh store may have a journal of its own under this name, so the old content is looked
    // for and not the mere existence of the file.
    EXPECT_FALSE(fs::exists(file.string() + "-wal") && ReadBytes(file.string() + "-wal") == "old journal");
}

TEST_F(KeyValueStore, SecondCorruptFileInTheSameSecondKeepsTheFirst) {
    fs::create_directories(file.parent_path());
    // Both rounds normally fall within one second, so a name made from the time alone would be the
    // same twice, and the second move must not replace the first file.
    for (int round = 0; round < 2; ++round) {
        WriteBytes(file, "broken " + std::to_string(round));
        engine::KeyValueStore store;
        EXPECT_TRUE(store.Open(file));
    }
    std::vector<std::string> contents;
    for (const fs::path& moved : MovedStores(file.parent_path())) {
        contents.push_back(ReadBytes(moved));
    }
    // The order of the moved names need not be the order of the rounds, so the contents are sorted
    // before comparing.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"broken 0", "broken 1"}));
}

TEST_F(KeyValueStore, PathThatCannotBeOpenedIsMovedAside) {
    // Makes a folder with something in it where the database file should be. SQLite cannot open a
    // folder, and the move has to carry its content along.
    fs::create_directories(file / "inside");

    engine::KeyValueStore store;
    EXPECT_TRUE(store.Open(file));

    std::vector<fs::path> moved = MovedStores(file.parent_path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(fs::is_directory(moved[0] / "inside"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "cannot be opened"));
    store.SetInt("Level", 2);
    EXPECT_EQ(store.GetInt("Level"), 2);
}

TEST_F(KeyValueStore, FallsBackToMemoryWhenNoFileCanBeCreated) {
    fs::create_directories(folder);
    // With a plain file named "data" in the way, the store's folder cannot be created, so there is
    // neither a file to open nor one to move aside.
    WriteBytes(folder / "data", "a file where the folder should be");

    engine::KeyValueStore store;
    EXPECT_FALSE(store.Open(file));

    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, file.string()));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "in memory"));
    // An empty path is how a store in memory tells that it has no file.
    EXPECT_TRUE(store.File().empty());
    EXPECT_EQ(ReadBytes(folder / "data"), "a file where the folder should be");
    store.SetInt("Coin", 9);
    EXPECT_EQ(store.GetInt("Coin"), 9);
}

TEST_F(KeyValueStore, ValueTooLargeForAnIntGivesTheDefaultWithAnError) {
    fs::create_directories(file.parent_path());
    // The table has the layout the store accepts, so Open succeeds, but SQLite integers are 64
    // bits wide: 1099511627776 is 2^40, far above INT_MAX, 2147483647. Only reading that key
    // fails, and "Level" beside it stays readable.
    MakeDatabase(file, "CREATE TABLE ints(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) STRICT, "
                       "WITHOUT ROWID; INSERT INTO ints VALUES('Coin', 1099511627776), ('Level', 4)");

    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));

    EXPECT_EQ(store.GetInt("Coin", 7), 7);
    EXPECT_EQ(store.GetInt("Level"), 4);
    ASSERT_EQ(capture.Count(engine::LogLevel::Error), 1u);
    const std::string line = capture.Lines().back().text;
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find("\"Coin\" holds 1099511627776, expected a 32-bit integer"), std::string::npos)
        << line;
}

using testing_support::FileSizeLimit;

TEST_F(KeyValueStore, WritesOnAFullDiskPlayOnFromMemoryAndReachTheFileOnceItWorks) {
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("Coin", 5);
    {
        FileSizeLimit full;
        store.SetInt("Coin", 9);
        store.SetInt("Level", 3);
        store.DeleteKey("Coin");
        // Set, deleted and set again while nothing can be written: the value in memory has to
        // follow each step, and the file has to end with 11.
        store.SetInt("Coin", 11);
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1u) << "one line when saving stops, not one per write";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, file.string()));
    // "Coin" is named because its write was the first to fail; the later failures add no line.
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "cannot write key \"Coin\""));
    EXPECT_FALSE(store.Saving());
    EXPECT_NE(store.SaveProblem().find("cannot be saved"), std::string::npos) << store.SaveProblem();
    EXPECT_EQ(store.GetInt("Coin"), 11);
    EXPECT_EQ(store.GetInt("Level"), 3);
    EXPECT_TRUE(MovedStores(file.parent_path()).empty()) << "a full disk is no reason to set the file aside";

    EXPECT_TRUE(store.Retry());
    EXPECT_TRUE(store.Saving());
    EXPECT_EQ(store.SaveProblem(), "");
    engine::KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(file));
    EXPECT_EQ(reopened.GetInt("Coin"), 11);
    EXPECT_EQ(reopened.GetInt("Level"), 3);
}

TEST_F(KeyValueStore, HealthyFileThatCannotBeWrittenAtOpenIsKeptAndItsValuesPlayOn) {
    {
        engine::KeyValueStore first;
        ASSERT_TRUE(first.Open(file));
        first.SetInt("Coin", 30);
        first.SetInt("Level", 3);
    }
    // Taken after the first store has closed, so the main file holds both values and can be
    // compared byte for byte later.
    const std::string bytes = ReadBytes(file);
    // Declared outside the limit's scope so that the same store lives on after the disk has room
    // again.
    engine::KeyValueStore store;
    {
        FileSizeLimit full;
        // False means that the store is not saving, not that it is empty: the file's values have
        // been read and are served from memory.
        EXPECT_FALSE(store.Open(file));
        EXPECT_EQ(store.GetInt("Coin"), 30);
        EXPECT_EQ(store.GetInt("Level"), 3);
        store.SetInt("Coin", 45);
        EXPECT_FALSE(store.Saving());
    }
    EXPECT_TRUE(MovedStores(file.parent_path()).empty());
    EXPECT_EQ(ReadBytes(file), bytes) << "the file is left as it was";
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "its 2 values are kept in memory"));

    store.SetInt("Level", 4); // the disk has room again: this write takes every value to the file
    EXPECT_TRUE(store.Saving());
    engine::KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(file));
    // 45 was set while the disk was full and not written again since, so it proves that the write
    // of "Level" took the waiting values with it.
    EXPECT_EQ(reopened.GetInt("Coin"), 45);
    EXPECT_EQ(reopened.GetInt("Level"), 4);
}

TEST_F(KeyValueStore, JournalDamagedInTheMiddleIsCopiedBeforeItsLaterWritesAreDropped) {
    // a killed game leaves its writes in the journal; a byte of an early one then goes bad
    const fs::path left = folder / "left" / "save.db";
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        for (int i = 0; i < 200; ++i) {
            store.SetInt("key " + std::to_string(i), i);
        }
        fs::create_directories(left.parent_path());
        // Copied while the store is open, because closing it would fold the journal into the
        // database and remove it. The pair looks as a killed process would leave it.
        fs::copy_file(file, left);
        fs::copy_file(file.string() + "-wal", left.string() + "-wal");
    }
    std::string journal = ReadBytes(left.string() + "-wal");
    ASSERT_GT(journal.size(), 150u * 4096);
    // The journal starts with a 32-byte header, and each entry is a 24-byte header and a 4096-byte
    // page. So 32 + 50 * 4120 + 24 + 100 = 206156 is byte 100 of the 51st page, well inside the
    // size asserted above. XOR with a value other than zero is sure to change the byte, and the
    // entry's checksum no longer fits.
    journal[32 + 50 * (24 + 4096) + 24 + 100] ^= 0x55; // page data of the 51st write
    WriteBytes(left.string() + "-wal", journal);
    // Read before Open, which may itself change the database while recovering it.
    const std::string database = ReadBytes(left);

    engine::KeyValueStore store;
    EXPECT_TRUE(store.Open(left));

    std::vector<fs::path> copies = FilesStartingWith(left.parent_path(), "save.db.damaged-");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(ReadBytes(copies[0]), database);
    EXPECT_EQ(ReadBytes(copies[1]), journal);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "its journal is damaged after"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "later ones cannot be replayed"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, copies[0].string()));
    EXPECT_EQ(store.GetInt("key 0", -1), 0) << "what comes before the damage is read";
    // Each checksum in the journal builds on the one before, so a single bad entry makes the
    // entries after it unusable as well, though their own bytes are whole.
    EXPECT_FALSE(store.HasKey("key 199")) << "what comes after is only in the copy";
}

TEST_F(KeyValueStore, JournalEndingInAnUnfinishedWriteIsNoDamage) {
    const fs::path left = folder / "left" / "save.db";
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        for (int i = 0; i < 20; ++i) {
            store.SetInt("key " + std::to_string(i), i);
        }
        fs::create_directories(left.parent_path());
        fs::copy_file(file, left);
        fs::copy_file(file.string() + "-wal", left.string() + "-wal");
    }
    std::string journal = ReadBytes(left.string() + "-wal");
    journal.resize(journal.size() - 1000); // the last write was cut off: it was never acknowledged
    WriteBytes(left.string() + "-wal", journal);

    engine::KeyValueStore store;
    EXPECT_TRUE(store.Open(left));
    EXPECT_TRUE(FilesStartingWith(left.parent_path(), "save.db.damaged-").empty());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    // Only the end of the last entry is missing, so key 18, the write before it, has to be there.
    EXPECT_EQ(store.GetInt("key 18", -1), 18);
}

namespace {

// Writes 1, 2, 3, ... after whatever the store holds, reporting each value once SetInt has returned.
[[noreturn]] void RunWriter(const fs::path& file, int reportFd) {
    engine::Log::SetConsole(false);
    engine::KeyValueStore store;
    store.Open(file);
    // Goes on from the stored value, so the counter grows over all the writers and a lost write
    // shows as a step back.
    for (int value = store.GetInt("counter") + 1;; ++value) {
        store.SetInt("counter", value);
        // Leaving by _exit gives a normal exit status, which the test tells apart from death by
        // SIGKILL.
        if (::write(reportFd, &value, sizeof value) != sizeof value) {
            ::_exit(1);
        }
    }
}

// The last value reported before the pipe's writer died; fallback when nothing was reported.
int LastReported(int readFd, int fallback) {
    int value = 0;
    int last = fallback;
    // Blocks until data comes or every write end of the pipe is closed, so the caller has to close
    // its own copy first or this loop would not end.
    while (::read(readFd, &value, sizeof value) == sizeof value) {
        last = value;
    }
    return last;
}

} // namespace

TEST_F(KeyValueStore, WriterKilledAtRandomMomentsLosesNoReturnedWrite) {
    const int kills = 300;
    const int maxDelayUs = 12000;
    engine::Random random(20240611);
    fs::create_directories(file.parent_path());
    // Carried from one round to the next: it is what a writer killed before its first report must
    // still leave in the file.
    int stored = 0;
    for (int kill = 0; kill < kills; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            // Does not return, so the child cannot run on into the parent's part of the loop.
            RunWriter(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        ::usleep(static_cast<useconds_t>(random.Range(0, maxDelayUs)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited early with status " << status;
        int returned = LastReported(pipeFds[0], stored);
        ::close(pipeFds[0]);

        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        stored = store.GetInt("counter");
        ASSERT_GE(stored, returned) << "after kill " << kill;
        // A writer can die after its value is stored and before it is reported: with 7 reported,
        // the file may hold 8. It cannot hold 9, since the next SetInt starts only after the
        // report.
        ASSERT_LE(stored, returned + 1) << "after kill " << kill;
    }
    // Rules out a run in which each writer was killed before storing anything, which would satisfy
    // the checks in the loop with zeros.
    EXPECT_GT(stored, 0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(MovedStores(file.parent_path()).empty());
}
