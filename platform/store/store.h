// The playlist's database: a SQLite file opened with a password, queries
// into record sets, statements, transactions. Every text that crosses this
// interface is GBK (statement text included); the file holds UTF-8. Values
// are always bound parameters.
#pragma once
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace quavio::store {

enum class OpenResult {
    kOk,
    kNoFile,         // missing or not a database
    kWrongPassword,  // the password check failed or is absent
    kFailed,         // locked, unreadable, anything else
};

// A query's rows, positioned on the first row after Query. Fields are read
// by 1-based column position or by column name, as GBK text; NULL reads as "".
class RecordSet {
public:
    RecordSet() = default;
    RecordSet(RecordSet&&) noexcept;
    RecordSet& operator=(RecordSet&&) noexcept;
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;
    ~RecordSet();

    bool ok() const { return ok_; }  // false when the statement failed
    bool AtEnd() const { return stmt_ == nullptr || at_end_; }
    void Next();
    std::string Field(int position) const;
    std::string Field(const std::string& name) const;
    int FieldCount() const;
    void Close();

private:
    friend class Database;
    sqlite3_stmt* stmt_ = nullptr;
    bool at_end_ = true;
    bool ok_ = false;
};

class Database {
public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { Close(); }

    // Opens an existing file; never creates one. A wrong password fails the
    // open like a missing file and leaves nothing open.
    OpenResult Open(const std::string& path, const std::string& password);
    bool IsOpen() const { return db_ != nullptr; }
    // How long a statement waits for another connection's lock (default
    // kBusyTimeoutMs) before it fails as busy.
    void SetBusyTimeout(int ms);
    static constexpr int kBusyTimeoutMs = 2000;
    void Close();

    RecordSet Query(const std::string& sql, const std::vector<std::string>& params = {});
    bool Execute(const std::string& sql, const std::vector<std::string>& params = {});

    // One transaction around many statements (bulk inserts). A Commit that
    // fails rolls the transaction back: nothing of it is stored, and the
    // next statement runs outside any transaction.
    bool Begin();
    bool Commit();
    void Rollback();

private:
    sqlite3_stmt* Prepare(const std::string& sql, const std::vector<std::string>& params);
    sqlite3* db_ = nullptr;
};

// Scoped transaction: commits when Commit() is called, rolls back otherwise.
// Commit() is false when the transaction never began or did not commit.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db), active_(db.Begin()) {}
    ~Transaction() {
        if (active_) db_.Rollback();
    }
    bool active() const { return active_; }
    bool Commit() {
        if (!active_) return false;
        active_ = false;
        return db_.Commit();
    }

private:
    Database& db_;
    bool active_;
};

}  // namespace quavio::store
