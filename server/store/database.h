#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/exception.h"

struct sqlite3;
struct sqlite3_stmt;

/// SQLite refused a statement, or the file could not be opened.
NUVO_EXCEPTION(StoreException, Exception);

namespace Program::Server {

class Database;

/// One prepared statement. Values only ever travel as bound parameters, never inside the SQL text.
///
///     database.Prepare("SELECT nickname FROM users WHERE id = ?").Bind(1, id).Row() ...
class Statement {
public:
    Statement(Database& owner, std::string_view sql);
    Statement(const Statement&) = delete;
    Statement(Statement&& other) noexcept;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    /// Parameters count from 1, as in SQLite.
    Statement& Bind(int index, int64_t value);
    Statement& Bind(int index, std::string_view value);
    Statement& Bind(int index, std::optional<int64_t> value);
    Statement& BindReal(int index, double value);
    /// Binds the values to the parameters 1, 2, ... in their order.
    template <class... T>
    Statement& BindAll(const T&... values) {
        int index = 0;
        (Bind(++index, values), ...);
        return *this;
    }

    /// Moves to the next row; false when there is none.
    bool Step();
    /// Runs a statement that gives no rows.
    void Run();

    /// Columns count from 0.
    int64_t Integer(int column) const;
    /// The column as a record's 32-bit field: a value beyond that range, which only an older store can hold, reads as
    /// the nearer end rather than wrapped round to the other sign.
    int32_t Integer32(int column) const;
    std::optional<int64_t> OptionalInteger(int column) const;
    std::optional<double> OptionalReal(int column) const;
    std::string Text(int column) const;

private:
    void Check(int code) const;

    Database* owner;
    std::string sql;
    sqlite3_stmt* statement = nullptr;
};

/// A SQLite file, kept durable through a crash of the process.
class Database {
public:
    explicit Database(const std::filesystem::path& file);
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    /// For fixed SQL only, such as the schema: it takes no parameters.
    void Execute(std::string_view sql);
    /// The SQL is compiled once per text: a finished statement waits, reset, for the next call with the same text.
    Statement Prepare(std::string_view sql) { return Statement(*this, sql); }

    int64_t LastInsertId() const;
    /// Whether the table has the column: an older store's tables gain columns as it is opened.
    bool HasColumn(std::string_view table, std::string_view column);
    /// Adds the column, as `definition` (its type and default) says, to a table that lacks it, as an older store's
    /// does; true when it was added, so that the caller can fill it in.
    bool AddColumn(std::string_view table, std::string_view column, std::string_view definition);
    /// Rows that the last statement changed.
    int Changes() const;
    /// Rows changed since the file was opened, by every statement.
    int64_t TotalChanges() const;
    /// A transaction has begun and has not ended, by a commit, a rollback or SQLite's own rollback on a failure.
    bool IsInTransaction() const;
    /// The steps that the prepared statements have taken, all told: how much a call read and wrote, as the machine's
    /// load leaves it, for a test that holds a call's cost to a bound.
    int64_t StatementSteps() const { return statementSteps; }
    /// The transactions that have been committed, each one synced write of the file: for a test that holds a call's
    /// writes to a count, as the machine's load leaves it.
    int64_t Commits() const { return commits; }

private:
    friend class Statement;
    friend class Transaction;
    sqlite3_stmt* TakeCompiled(const std::string& sql);
    void GiveBack(std::string sql, sqlite3_stmt* statement);

    sqlite3* database = nullptr;
    std::mutex compiledMutex;
    /// Statements that are not in use, by their text; two at once of one text each have their own.
    std::multimap<std::string, sqlite3_stmt*, std::less<>> compiled;
    std::atomic<int64_t> statementSteps = 0;
    std::atomic<int64_t> commits = 0;
};

/// Everything that one call changes, or nothing of it. Without Commit it rolls back.
class Transaction {
public:
    explicit Transaction(Database& database);
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();

    void Commit();

private:
    Database& database;
    bool isOpen = true;
};

}
