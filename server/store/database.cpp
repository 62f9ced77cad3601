/*
 * Wraps one SQLite connection, its prepared statements and its transactions, and turns SQLite's
 * error codes into StoreException. A Statement takes a compiled statement out of the Database's
 * store by its SQL text, or has it compiled, and its destructor resets it and puts it back for the
 * next use. A Statement therefore has to end before its Database. A Transaction begins when made
 * and rolls back when destroyed, unless Commit succeeded.
 */
#include "server/store/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>

#include "runtime/log.h"

namespace Program::Server {

// The text is copied because it is the key under which the statement is given back, and the
// caller's view may be gone by then.
Statement::Statement(Database& owner, std::string_view sql) : owner(&owner), sql(sql) {
    statement = owner.TakeCompiled(this->sql);
}

// The source is left with a null statement, so its destructor gives nothing back and the compiled
// statement has one owner.
Statement::Statement(Statement&& other) noexcept
    : owner(other.owner), sql(std::move(other.sql)), statement(std::exchange(other.statement, nullptr)) {}

Statement::~Statement() {
    if (statement) owner->GiveBack(std::move(sql), statement);
}

Statement& Statement::Bind(int index, int64_t value) {
    Check(sqlite3_bind_int64(statement, index, value));
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may end before the
    // statement runs.
    Check(sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::Bind(int index, std::optional<int64_t> value) {
    if (value) return Bind(index, *value);
    Check(sqlite3_bind_null(statement, index));
    return *this;
}

// A double passed to Bind instead would pick the int64_t overload and store 2.5 as 2.
Statement& Statement::BindReal(int index, double value) {
    Check(sqlite3_bind_double(statement, index, value));
    return *this;
}

bool Statement::Step() {
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return true;
    // Any code but a row or the end throws here, so false means only that the statement has
    // finished. A further Step after that would run it again from the start.
    if (code != SQLITE_DONE) Check(code);
    return false;
}

void Statement::Run() {
    while (Step()) {
    }
}

// Columns can be read only after a Step that returned true. A NULL reads as 0, which
// OptionalInteger tells apart by asking for the type first.
int64_t Statement::Integer(int column) const { return sqlite3_column_int64(statement, column); }

int32_t Statement::Integer32(int column) const {
    return static_cast<int32_t>(std::clamp<int64_t>(Integer(column), std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

std::optional<int64_t> Statement::OptionalInteger(int column) const {
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::nullopt;
    return Integer(column);
}

std::optional<double> Statement::OptionalReal(int column) const {
    if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_double(statement, column);
}

std::string Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The length is asked for after the text, so it counts the bytes of the UTF-8 form, and text
    // with a zero byte inside stays whole. NULL becomes an empty string.
    return text ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

void Statement::Check(int code) const {
    if (code != SQLITE_OK) throw StoreException(sqlite3_errmsg(owner->database));
}

Database::Database(const std::filesystem::path& file) {
    // A bare file name has no parent path, and there is then no directory to make.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    if (sqlite3_open_v2(file.c_str(), &database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle that holds the reason. The message is copied
        // before the close frees it, and only a lack of memory leaves no handle.
        const std::string reason = database ? sqlite3_errmsg(database) : "out of memory";
        sqlite3_close(database);
        throw StoreException("cannot open " + file.string() + ": " + reason);
    }
    // A lock held by another connection is waited for up to 5000 ms before the call fails as busy.
    sqlite3_busy_timeout(database, 5000);
    try {
        // With the journal written ahead and synced at each commit, a killed process loses no finished call. This
        // is also the first read of the file, where a damaged one shows.
        Execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON;");
    } catch (const StoreException& exception) {
        // The destructor does not run for a constructor that throws, so the handle is closed here.
        sqlite3_close(database);
        throw StoreException("cannot open " + file.string() + ": " + exception.what());
    }
}

Database::~Database() {
    // SQLite refuses to close a connection that still has unfinalized statements, so they go
    // first.
    for (const auto& [sql, statement] : compiled) sqlite3_finalize(statement);
    sqlite3_close(database);
}

sqlite3_stmt* Database::TakeCompiled(const std::string& sql) {
    {
        const std::lock_guard lock(compiledMutex);
        if (const auto kept = compiled.find(sql); kept != compiled.end()) {
            sqlite3_stmt* statement = kept->second;
            // Taken out of the map while in use, so that two live Statements with the same text
            // never share bindings or a position.
            compiled.erase(kept);
            return statement;
        }
    }
    sqlite3_stmt* statement = nullptr;
    // Only the first statement of the text is compiled and the rest is ignored; SQL of several
    // statements goes through Execute.
    if (sqlite3_prepare_v2(database, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        throw StoreException(sqlite3_errmsg(database));
    }
    return statement;
}

void Database::GiveBack(std::string sql, sqlite3_stmt* statement) {
    // The last argument sets SQLite's counter back to zero, so a reused statement's earlier steps
    // are not added twice.
    statementSteps += sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, 1);
    // A reset ends the statement's read of the file, so that a kept one holds no lock; its error was the step's.
    sqlite3_reset(statement);
    // A reset alone keeps the old bindings, and a parameter left unbound next time would take the
    // last call's value.
    sqlite3_clear_bindings(statement);
    const std::lock_guard lock(compiledMutex);
    compiled.emplace(std::move(sql), statement);
}

void Database::Execute(std::string_view sql) {
    char* error = nullptr;
    // sqlite3_exec needs a zero at the end, which a string_view does not promise, hence the copy.
    if (sqlite3_exec(database, std::string(sql).c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string reason = error ? error : sqlite3_errmsg(database);
        sqlite3_free(error);
        throw StoreException(reason);
    }
}

bool Database::HasColumn(std::string_view table, std::string_view column) {
    Statement found = Prepare("SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    return found.BindAll(table, column).Step();
}

bool Database::AddColumn(std::string_view table, std::string_view column, std::string_view definition) {
    if (HasColumn(table, column)) return false;
    Execute("ALTER TABLE " + std::string(table) + " ADD COLUMN " + std::string(column) + " " + std::string(definition));
    return true;
}

int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(database); }

int Database::Changes() const { return sqlite3_changes(database); }

int64_t Database::TotalChanges() const { return sqlite3_total_changes64(database); }

bool Database::IsInTransaction() const { return sqlite3_get_autocommit(database) == 0; }

// IMMEDIATE takes the write lock at the start, so what the call reads cannot be changed by another
// connection before it writes. A transaction begun inside another fails, as SQLite does not nest
// BEGIN.
Transaction::Transaction(Database& database) : database(database) { database.Execute("BEGIN IMMEDIATE"); }

Transaction::~Transaction() {
    // SQLite rolls a transaction back itself on some failures, out of memory or of disk among them; a second
    // rollback would only fail, and its error would hide the first.
    if (!isOpen || !database.IsInTransaction()) return;
    // An exception leaving a destructor would end the process, so a failed rollback is only
    // logged.
    try {
        database.Execute("ROLLBACK");
    } catch (const StoreException& exception) {
        Log::Exception(exception);
    }
}

void Transaction::Commit() {
    // When the commit throws, isOpen stays true and the destructor rolls back what is still open;
    // only a commit that succeeded is counted.
    database.Execute("COMMIT");
    isOpen = false;
    ++database.commits;
}

}
