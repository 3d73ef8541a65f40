/*
 * Keeps the catalogue's rows in an SQLite database: one row in `files` for each path, entry and
 * language, and the objects under that row's ID. A CatalogueIndex owns one IndexConnection, from
 * which short-lived Statement objects borrow prepared statements, while WriteTransaction makes a
 * group of writes whole. Rows are handed out only while the stored stamp matches the file, and
 * StoreIcons needs the rows that Store wrote before. When Objects, Store, StoreIcons or DropOthers
 * meets damage, the database is moved away and an empty one takes its place, since its contents
 * can be read from the files again.
 */
#include "catalogue/CatalogueIndex.h"

#include "iff/FileChunkSource.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

namespace {

// "CSOB" in the database header: tells this program's index from any other database.
constexpr std::int32_t ApplicationId = 0x43534F42;
// The layout of the tables; an index of another layout is rebuilt.
constexpr std::int32_t Layout = 2;
// How long a statement waits for another program's lock before it gives up.
constexpr int BusyTimeoutMs = 10000;

// A change to these tables needs a new Layout number, because IF NOT EXISTS leaves tables of the
// old form as they are. No foreign key ties objects to files, so their rows are deleted by hand.
// The icon is the one column of objects that may be NULL, which means no encoded picture. UNIQUE
// on files also gives the lookup by path, entry and language its index.
constexpr const char* Tables = R"(
CREATE TABLE IF NOT EXISTS files(
  id INTEGER PRIMARY KEY, path TEXT NOT NULL, entry TEXT NOT NULL, language INTEGER NOT NULL,
  offset INTEGER NOT NULL, length INTEGER NOT NULL, size INTEGER NOT NULL,
  modified INTEGER NOT NULL, UNIQUE(path, entry, language));
CREATE TABLE IF NOT EXISTS objects(
  file INTEGER NOT NULL, position INTEGER NOT NULL, objd_id INTEGER NOT NULL, label BLOB NOT NULL,
  guid INTEGER NOT NULL, name BLOB NOT NULL, description BLOB NOT NULL, price INTEGER NOT NULL,
  master_id INTEGER NOT NULL, sub_index INTEGER NOT NULL, catalogue_id INTEGER NOT NULL,
  type INTEGER NOT NULL, tiles INTEGER NOT NULL, icon_source INTEGER NOT NULL, icon BLOB,
  notes BLOB NOT NULL, PRIMARY KEY(file, position));
)";

// SQLite keeps the primary code in the low byte of an extended one: 267 & 0xFF is 11,
// SQLITE_CORRUPT.
bool IsDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A damaged database found while in use: set aside and made anew by the index.
class DamageFound : public CatalogueIndexError {
public:
    using CatalogueIndexError::CatalogueIndexError;
};

// Copies SQLite's message before throwing, since later calls on the connection can replace it.
// Damage gets its own type, so the callers that can rebuild catch that alone and let other errors
// pass.
[[noreturn]] void Fail(sqlite3* database, int code, const std::string& what) {
    const std::string text = what + ": " + sqlite3_errmsg(database);
    if (IsDamage(code)) {
        throw DamageFound(text);
    }
    throw CatalogueIndexError(text);
}

} // namespace

// The open database and the statements prepared on it, each prepared once and kept.
struct IndexConnection {
    // Owned here. A failed open can still leave a handle that must be closed, and closing a null
    // one does nothing.
    sqlite3* Database = nullptr;
    // Keyed by the address of the SQL text, not by its content, so the text must be a literal that
    // lives as long as the program. Two Statements from the same literal share one entry and must
    // not be alive together.
    std::map<const char*, sqlite3_stmt*> Statements;

    IndexConnection() = default;
    IndexConnection(const IndexConnection&) = delete;
    IndexConnection& operator=(const IndexConnection&) = delete;
    ~IndexConnection() {
        // Statements go before the connection: sqlite3_close_v2 would otherwise keep the database
        // open until the last of them was finalized.
        for (auto& [sql, statement] : Statements) {
            sqlite3_finalize(statement);
        }
        sqlite3_close_v2(Database);
    }
};

namespace {

// A kept statement, reset for its next use when this goes.
class Statement {
public:
    Statement(IndexConnection& connection, const char* sql) : database_(connection.Database) {
        // A new key starts out null and is filled through this reference by the prepare below.
        // Later uses find the statement ready.
        sqlite3_stmt*& kept = connection.Statements[sql];
        if (kept == nullptr) {
            const int code =
                sqlite3_prepare_v3(database_, sql, -1, SQLITE_PREPARE_PERSISTENT, &kept, nullptr);
            if (code != SQLITE_OK) {
                connection.Statements.erase(sql);
                Fail(database_, code, "preparing a statement of the index");
            }
        }
        statement_ = kept;
    }
    // A copy would reset the shared statement while the other one was still stepping through it.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() {
        // The reset ends an unfinished read, which would otherwise hold its lock. Its result is
        // ignored, as Step has already reported the error.
        sqlite3_reset(statement_);
        // Bindings survive a reset, so they are cleared to NULL here. BindIcon relies on this when
        // an object has no picture.
        sqlite3_clear_bindings(statement_);
    }

    // Places count from 1, while the columns of Int, Text and IsNull count from 0. Returning the
    // statement lets the calls be chained.
    Statement& Bind(int place, std::int64_t value) {
        Check(sqlite3_bind_int64(statement_, place, value));
        return *this;
    }
    Statement& Bind(int place, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string may go before the
        // statement runs.
        Check(sqlite3_bind_text(statement_, place, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    Statement& BindBytes(int place, const void* bytes, std::size_t size) {
        // An empty vector or string may give a null pointer, which SQLite would bind as NULL and
        // the NOT NULL columns would refuse. The "" makes it a blob of no bytes.
        Check(
            sqlite3_bind_blob64(statement_, place, size == 0 ? "" : bytes, size, SQLITE_TRANSIENT));
        return *this;
    }
    // True while there is a row.
    bool Step() {
        const int code = sqlite3_step(statement_);
        if (code == SQLITE_ROW) {
            return true;
        }
        // Any other code throws, including a lock still held by another program when the timeout
        // runs out.
        if (code != SQLITE_DONE) {
            Fail(database_, code, "reading or writing the index");
        }
        return false;
    }
    std::int64_t Int(int column) { return sqlite3_column_int64(statement_, column); }
    std::string Text(int column) {
        // Read as a blob, so zero bytes inside survive. SQLite gives a null pointer for an empty
        // blob as well as for NULL, and both become an empty string. The size is asked for after
        // the pointer, in case the value is converted.
        const void* bytes = sqlite3_column_blob(statement_, column);
        const int size = sqlite3_column_bytes(statement_, column);
        return bytes == nullptr
                   ? std::string()
                   : std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
    }
    // Tells a missing value from an empty one, which Text cannot. Ask before calling Text on the
    // column, since a conversion can make the type undefined.
    bool IsNull(int column) { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

private:
    void Check(int code) {
        if (code != SQLITE_OK) {
            Fail(database_, code, "binding a value of the index");
        }
    }

    sqlite3* database_;
    sqlite3_stmt* statement_ = nullptr;
};

// Runs SQL that needs no parameters and returns nothing of interest; one call may hold several
// statements, as Tables does.
void Execute(sqlite3* database, const char* sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(database, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        const std::string text = message != nullptr ? message : sqlite3_errstr(code);
        // The text was copied above, so the message can be freed before the throw. Freeing null
        // does nothing.
        sqlite3_free(message);
        if (IsDamage(code)) {
            throw DamageFound(text);
        }
        throw CatalogueIndexError(text);
    }
}

// Gives the first column of the first row, or 0 when there is no row.
std::int64_t PragmaNumber(IndexConnection& database, const char* sql) {
    Statement statement(database, sql);
    return statement.Step() ? statement.Int(0) : 0;
}

// A transaction that takes the write lock at once (waiting for it up to the timeout) and is
// rolled back unless committed.
class WriteTransaction {
public:
    explicit WriteTransaction(IndexConnection& connection) : database_(connection.Database) {
        // With the lock taken at the start, no other program can write between a lookup and the
        // change that rests on it. If this throws, the destructor does not run, so no rollback is
        // sent without a transaction.
        Execute(database_, "BEGIN IMMEDIATE");
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;
    ~WriteTransaction() {
        if (!done_) {
            // The result is ignored: a destructor must not throw, and after some errors SQLite has
            // already rolled back by itself.
            sqlite3_exec(database_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    void Commit() {
        Execute(database_, "COMMIT");
        // Set after COMMIT has succeeded, so a commit that fails is still rolled back.
        done_ = true;
    }

private:
    sqlite3* database_;
    bool done_ = false;
};

// Joins with line breaks for SplitNotes to undo: "a" and "b" become "a\nb". The round trip needs
// notes that are not empty and hold no line break.
std::string JoinNotes(const std::vector<std::string>& notes) {
    std::string joined;
    for (const std::string& note : notes) {
        joined += joined.empty() ? note : "\n" + note;
    }
    return joined;
}

std::vector<std::string> SplitNotes(const std::string& joined) {
    std::vector<std::string> notes;
    std::size_t start = 0;
    while (start < joined.size()) {
        // Without a further line break npos is lowered to the size, so the last note runs to the
        // end. For "a\nb" the ends are 1 and 3, and start goes 0, 2, 4, which stops the loop.
        const std::size_t end = std::min(joined.find('\n', start), joined.size());
        notes.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return notes;
}

// The file's row ID when its stamp matches; nothing when it has no row or a stale one.
std::optional<std::int64_t> CurrentFileRow(IndexConnection& database, const IndexedFile& file) {
    Statement statement(database, "SELECT id, offset, length, size, modified FROM files "
                                  "WHERE path = ?1 AND entry = ?2 AND language = ?3");
    statement.Bind(1, file.Path).Bind(2, file.Entry).Bind(3, file.Language);
    if (!statement.Step()) {
        return std::nullopt;
    }
    // Any difference makes the row stale, an older time as much as a newer one. The size is cast
    // because SQLite's integers are signed.
    if (std::tuple(statement.Int(1), statement.Int(2), statement.Int(3), statement.Int(4)) !=
        std::tuple(file.Offset, file.Length, static_cast<std::int64_t>(file.Size), file.Modified)) {
        return std::nullopt;
    }
    return statement.Int(0);
}

// Call this inside a WriteTransaction so that both deletes happen or neither. Objects left behind
// could turn up under another file, since SQLite may give a deleted row's ID to a new one.
void DeleteFileRows(IndexConnection& database, std::int64_t id) {
    Statement objects(database, "DELETE FROM objects WHERE file = ?1");
    objects.Bind(1, id).Step();
    Statement files(database, "DELETE FROM files WHERE id = ?1");
    files.Bind(1, id).Step();
}

} // namespace

CatalogueIndex::CatalogueIndex(const std::string& path) : path_(path) {
    std::error_code error;
    // An error is not reported here; if the folder is missing, opening the database fails and
    // gives the reason.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    OpenOrRebuild();
}

CatalogueIndex::~CatalogueIndex() {
    Close();
}

void CatalogueIndex::Close() {
    connection_.reset();
}

// Tries the existing database first, then once more with a new one after the old is out of the
// way. A second failure throws.
void CatalogueIndex::OpenOrRebuild() {
    std::string reason;
    if (Usable(reason)) {
        return;
    }
    SetAside(reason);
    if (!Usable(reason)) {
        throw CatalogueIndexError("Cannot make the catalogue index " + path_ + ": " + reason);
    }
}

// Replaces the connection by a fresh one and tests what it finds. Each return of false leaves a
// reason, which goes into the message of SetAside or of the final error.
bool CatalogueIndex::Usable(std::string& reason) {
    Close();
    connection_ = std::make_unique<IndexConnection>();
    const int code = sqlite3_open_v2(path_.c_str(), &connection_->Database,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        reason = connection_->Database != nullptr ? sqlite3_errmsg(connection_->Database)
                                                  : sqlite3_errstr(code);
        return false;
    }
    sqlite3_busy_timeout(connection_->Database, BusyTimeoutMs);
    try {
        const std::int64_t application = PragmaNumber(*connection_, "PRAGMA application_id");
        const std::int64_t layout = PragmaNumber(*connection_, "PRAGMA user_version");
        const std::int64_t tables =
            PragmaNumber(*connection_, "SELECT count(*) FROM sqlite_master");
        // Three zeros mean a new or empty database, which may be filled. One with tables but no
        // application ID belongs to someone else and fails the next test.
        if (application == 0 && layout == 0 && tables == 0) {
            MakeTables();
            return true;
        }
        if (application != ApplicationId) {
            reason = "another program's database";
            return false;
        }
        // Tested after the application ID, because the version number of a foreign database would
        // mean nothing here.
        if (layout != Layout) {
            reason = "an index of another layout (" + std::to_string(layout) + ")";
            return false;
        }
        Execute(connection_->Database, "PRAGMA journal_mode=WAL");
        // The journal mode stays in the database file, but this setting lasts just as long as the
        // connection, so it is made at each opening.
        Execute(connection_->Database, "PRAGMA synchronous=NORMAL");
        if (PragmaNumber(*connection_,
                         "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                         "name IN ('files', 'objects')") != 2) {
            reason = "an index without its tables";
            return false;
        }
        return true;
    } catch (const CatalogueIndexError& error) {
        reason = error.what();
        return false;
    }
}

void CatalogueIndex::MakeTables() {
    // Both settings come before the transaction, as SQLite does not change them inside one.
    Execute(connection_->Database, "PRAGMA journal_mode=WAL");
    Execute(connection_->Database, "PRAGMA synchronous=NORMAL");
    // The tables and both header numbers are committed together. An interruption leaves an empty
    // database, which the next opening fills, and not tables without their ID.
    WriteTransaction transaction(*connection_);
    // Another program may have made the tables after Usable counted none and before the lock was
    // taken; IF NOT EXISTS lets this pass.
    Execute(connection_->Database, Tables);
    Execute(connection_->Database,
            ("PRAGMA application_id=" + std::to_string(ApplicationId)).c_str());
    Execute(connection_->Database, ("PRAGMA user_version=" + std::to_string(Layout)).c_str());
    transaction.Commit();
}

void CatalogueIndex::SetAside(const std::string& reason) {
    // The file must be closed first, since Windows refuses to rename one that SQLite holds open.
    Close();
    std::error_code error;
    // A file set aside earlier under this name is replaced, so one old copy is kept at most. If
    // the rename fails, the database is deleted instead to clear the path.
    std::filesystem::rename(path_, path_ + ".set-aside", error);
    if (error) {
        std::filesystem::remove(path_, error);
    }
    // SQLite finds these side files by name and could apply them to the new database. Removing one
    // that does not exist is no error.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::remove(path_ + suffix, error);
    }
    setAside_ = path_ + " was set aside (" + reason + ")";
}

// Called from catch blocks, where the Statements and the transaction on the old connection are
// already gone. Afterwards connection_ points to a new object, so references to the old one must
// not be used.
void CatalogueIndex::Rebuild(const std::string& reason) {
    SetAside(reason);
    OpenOrRebuild();
}

namespace {

IconSource IconSourceOf(std::int64_t stored) {
    switch (stored) {
    case static_cast<std::int64_t>(IconSource::None):
        return IconSource::None;
    case static_cast<std::int64_t>(IconSource::Stored):
        return IconSource::Stored;
    case static_cast<std::int64_t>(IconSource::Drawn):
        return IconSource::Drawn;
    // Pending and any unknown number end here, so an icon in doubt is made again.
    default:
        return IconSource::Pending;
    }
}

std::vector<CatalogueObject> ReadObjectRows(IndexConnection& database, std::int64_t id,
                                            const IndexedFile& file) {
    Statement statement(database,
                        "SELECT position, objd_id, label, guid, name, description, price, "
                        "master_id, sub_index, catalogue_id, type, tiles, icon_source, icon, "
                        "notes FROM objects WHERE file = ?1 ORDER BY position");
    statement.Bind(1, id);
    // The span comes from the request, not from the table; CurrentFileRow has already found its
    // offset and length equal to the stored ones.
    const FileSpan span{file.Path, file.Offset, file.Length, file.Entry};
    std::vector<CatalogueObject> objects;
    while (statement.Step()) {
        CatalogueObject& object = objects.emplace_back();
        object.File = span;
        // The numbers follow the order of the SELECT list, and the casts bring back the types that
        // InsertObject widened to 64 bits.
        object.Position = static_cast<std::uint32_t>(statement.Int(0));
        object.ObjdId = static_cast<std::int32_t>(statement.Int(1));
        object.Label = statement.Text(2);
        object.Guid = static_cast<std::uint32_t>(statement.Int(3));
        object.Name = statement.Text(4);
        object.Description = statement.Text(5);
        object.Price = static_cast<std::uint16_t>(statement.Int(6));
        object.MasterId = static_cast<std::uint16_t>(statement.Int(7));
        object.SubIndex = static_cast<std::uint16_t>(statement.Int(8));
        object.CatalogueId = static_cast<std::uint16_t>(statement.Int(9));
        object.Type = static_cast<std::uint16_t>(statement.Int(10));
        object.TileCount = static_cast<std::uint16_t>(statement.Int(11));
        object.Icon = IconSourceOf(statement.Int(12));
        if (!statement.IsNull(13)) {
            const std::string icon = statement.Text(13);
            object.SmallIcon =
                std::make_shared<const std::vector<std::uint8_t>>(icon.begin(), icon.end());
        }
        object.Notes = SplitNotes(statement.Text(14));
    }
    return objects;
}

// Without a picture nothing is bound, and the place stays NULL because Statement clears its
// bindings after each use.
void BindIcon(Statement& statement, int place, const CatalogueObject& object) {
    if (object.SmallIcon) {
        statement.BindBytes(place, object.SmallIcon->data(), object.SmallIcon->size());
    }
}

void InsertObject(IndexConnection& database, std::int64_t file, const CatalogueObject& object) {
    Statement statement(database,
                        "INSERT INTO objects(file, position, objd_id, label, guid, name, "
                        "description, price, master_id, sub_index, catalogue_id, type, tiles, "
                        "icon_source, icon, notes) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                        "?10, ?11, ?12, ?13, ?14, ?15, ?16)");
    const std::string notes = JoinNotes(object.Notes);
    statement.Bind(1, file)
        .Bind(2, object.Position)
        .Bind(3, object.ObjdId)
        .BindBytes(4, object.Label.data(), object.Label.size())
        .Bind(5, object.Guid)
        .BindBytes(6, object.Name.data(), object.Name.size())
        .BindBytes(7, object.Description.data(), object.Description.size())
        .Bind(8, object.Price)
        .Bind(9, object.MasterId)
        .Bind(10, object.SubIndex)
        .Bind(11, object.CatalogueId)
        .Bind(12, object.Type)
        .Bind(13, object.TileCount)
        .Bind(14, static_cast<std::int64_t>(object.Icon))
        .BindBytes(16, notes.data(), notes.size());
    BindIcon(statement, 15, object);
    statement.Step();
}

std::int64_t InsertFile(IndexConnection& database, const IndexedFile& file) {
    Statement statement(database, "INSERT INTO files(path, entry, language, offset, length, "
                                  "size, modified) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    statement.Bind(1, file.Path)
        .Bind(2, file.Entry)
        .Bind(3, file.Language)
        .Bind(4, file.Offset)
        .Bind(5, file.Length)
        .Bind(6, static_cast<std::int64_t>(file.Size))
        .Bind(7, file.Modified);
    statement.Step();
    // The id column is SQLite's own row ID, so this is the new file's ID. It must be read before
    // InsertObject adds rows to another table.
    return sqlite3_last_insert_rowid(database.Database);
}

// Unlike CurrentFileRow this ignores the stamp: a stale row must be found too, or the UNIQUE rule
// would refuse the new one.
std::optional<std::int64_t> AnyFileRow(IndexConnection& database, const IndexedFile& file) {
    Statement statement(database,
                        "SELECT id FROM files WHERE path = ?1 AND entry = ?2 AND language = ?3");
    statement.Bind(1, file.Path).Bind(2, file.Entry).Bind(3, file.Language);
    if (!statement.Step()) {
        return std::nullopt;
    }
    return statement.Int(0);
}

// Other readers see the old rows or the new ones, never a mixture. A file without objects still
// gets its row in `files`, and that is how a later lookup knows it was read.
void ReplaceFile(IndexConnection& database, const IndexedFile& file,
                 const std::vector<CatalogueObject>& objects) {
    WriteTransaction transaction(database);
    if (const auto old = AnyFileRow(database, file)) {
        DeleteFileRows(database, *old);
    }
    const std::int64_t id = InsertFile(database, file);
    for (const CatalogueObject& object : objects) {
        InsertObject(database, id, object);
    }
    transaction.Commit();
}

void UpdateIcons(IndexConnection& database, const IndexedFile& file,
                 const std::vector<CatalogueObject>& objects) {
    WriteTransaction transaction(database);
    // Looked up under the write lock, so no other program can replace the row before the updates.
    // If the file has changed since, its positions may mean other objects, and nothing is written.
    const auto id = CurrentFileRow(database, file);
    if (!id) {
        return;
    }
    for (const CatalogueObject& object : objects) {
        // Skipped so that the stored row stays pending and its icon can be made later.
        if (object.Icon == IconSource::Pending) {
            continue;
        }
        Statement statement(database, "UPDATE objects SET icon_source = ?1, icon = ?2, "
                                      "notes = ?3 WHERE file = ?4 AND position = ?5");
        const std::string notes = JoinNotes(object.Notes);
        statement.Bind(1, static_cast<std::int64_t>(object.Icon))
            .BindBytes(3, notes.data(), notes.size())
            .Bind(4, *id)
            .Bind(5, object.Position);
        BindIcon(statement, 2, object);
        statement.Step();
    }
    transaction.Commit();
}

// Whether `path` is `root` or lies below it.
bool IsBelow(const std::string& path, const std::string& root) {
    if (path == root) {
        return true;
    }
    // The slash keeps a neighbour out: "/a/bc" starts with "/a/b" but not with "/a/b/". A root of
    // "/" has its slash already.
    const std::string folder = root.ends_with('/') ? root : root + "/";
    return path.starts_with(folder);
}

} // namespace

std::optional<std::vector<CatalogueObject>> CatalogueIndex::Objects(const IndexedFile& file) {
    try {
        const auto id = CurrentFileRow(*connection_, file);
        if (!id) {
            return std::nullopt;
        }
        return ReadObjectRows(*connection_, *id, file);
    } catch (const DamageFound& error) {
        // The new index knows no files, so the caller gets nothing and reads the file itself.
        // Errors other than damage pass through.
        Rebuild(error.what());
        return std::nullopt;
    }
}

void CatalogueIndex::Store(const IndexedFile& file, const std::vector<CatalogueObject>& objects) {
    try {
        ReplaceFile(*connection_, file, objects);
    } catch (const DamageFound& error) {
        Rebuild(error.what());
        // Written once more into the new index, through the new connection. Damage found this time
        // reaches the caller.
        ReplaceFile(*connection_, file, objects);
    }
}

void CatalogueIndex::StoreIcons(const IndexedFile& file,
                                const std::vector<CatalogueObject>& objects) {
    try {
        UpdateIcons(*connection_, file, objects);
    } catch (const DamageFound& error) {
        // Not repeated, as the new index has no row for this file that could take the icons.
        Rebuild(error.what());
    }
}

void CatalogueIndex::DropOthers(const std::string& root, const std::vector<IndexedFile>& kept) {
    // Every language of a file that is still there is kept.
    std::set<std::pair<std::string, std::string>> keep;
    for (const IndexedFile& file : kept) {
        // The path and entry go in as a pair, so one vanished entry can be dropped while others of
        // the same archive stay.
        keep.emplace(file.Path, file.Entry);
    }
    try {
        WriteTransaction transaction(*connection_);
        std::vector<std::int64_t> dropped;
        {
            // The IDs are collected first, and the block ends the SELECT before anything is
            // deleted. Deleting from a table while stepping through it leaves open which rows
            // follow.
            Statement statement(*connection_, "SELECT id, path, entry FROM files");
            while (statement.Step()) {
                const std::string path = statement.Text(1);
                if (IsBelow(path, root) && !keep.contains({path, statement.Text(2)})) {
                    dropped.push_back(statement.Int(0));
                }
            }
        }
        for (const std::int64_t id : dropped) {
            DeleteFileRows(*connection_, id);
        }
        transaction.Commit();
    } catch (const DamageFound& error) {
        Rebuild(error.what());
    }
}

// Lists the rows as stored, without comparing them to the files on disk. Damage is not handled
// here but reaches the caller as a CatalogueIndexError.
std::vector<IndexedFile> CatalogueIndex::Files() {
    std::vector<IndexedFile> files;
    Statement statement(*connection_, "SELECT path, entry, offset, length, size, modified, "
                                      "language FROM files ORDER BY path, entry, language");
    while (statement.Step()) {
        files.push_back({statement.Text(0), statement.Text(1), statement.Int(2), statement.Int(3),
                         static_cast<std::uint64_t>(statement.Int(4)), statement.Int(5),
                         static_cast<std::uint8_t>(statement.Int(6))});
    }
    return files;
}

std::optional<IndexedFile> IndexedFileOf(const FileSpan& file, std::uint8_t language) {
    // The stamp is that of the file on disk, so a change to an archive makes the rows of all its
    // entries stale.
    const auto stamp = StampOf(file.Path);
    if (!stamp) {
        return std::nullopt;
    }
    return IndexedFile{
        file.Path,   file.Entry,
        file.Offset, file.Length,
        stamp->Size, static_cast<std::int64_t>(stamp->Modified.time_since_epoch().count()),
        language};
}
