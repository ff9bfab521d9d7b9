#include "platform/store/store.h"

#include <sqlite3.h>

#include "common/text_convert.h"
#include "platform/store/password_check.h"

namespace quavio::store {

namespace {

// A hostile file must not make the open spin for minutes.
constexpr sqlite3_int64 kMaxRounds = 1000000;

std::string ColumnText(sqlite3_stmt* stmt, int index) {
    const unsigned char* p = sqlite3_column_text(stmt, index);
    if (p == nullptr) return std::string();
    int n = sqlite3_column_bytes(stmt, index);
    return Utf8ToGbk(std::string(reinterpret_cast<const char*>(p), n));
}

std::string ColumnBlob(sqlite3_stmt* stmt, int index) {
    const void* p = sqlite3_column_blob(stmt, index);
    if (p == nullptr) return std::string();
    return std::string(static_cast<const char*>(p), sqlite3_column_bytes(stmt, index));
}

bool PasswordMatches(sqlite3* db, const std::string& password) {
    sqlite3_stmt* stmt = nullptr;
    std::string sql = std::string("SELECT salt, rounds, hash FROM ") + kKeyTable;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
    bool ok = false;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string salt = ColumnBlob(stmt, 0);
        sqlite3_int64 rounds = sqlite3_column_int64(stmt, 1);
        std::string hash = ColumnBlob(stmt, 2);
        if (!salt.empty() && rounds >= 1 && rounds <= kMaxRounds && hash.size() == kKeyBytes) {
            ok = SameBytes(Pbkdf2Sha256(password, salt, static_cast<uint32_t>(rounds)), hash);
        }
    }
    sqlite3_finalize(stmt);
    return ok;
}

}  // namespace

RecordSet::RecordSet(RecordSet&& o) noexcept : stmt_(o.stmt_), at_end_(o.at_end_), ok_(o.ok_) {
    o.stmt_ = nullptr;
    o.at_end_ = true;
}

RecordSet& RecordSet::operator=(RecordSet&& o) noexcept {
    if (this != &o) {
        Close();
        stmt_ = o.stmt_;
        at_end_ = o.at_end_;
        ok_ = o.ok_;
        o.stmt_ = nullptr;
        o.at_end_ = true;
    }
    return *this;
}

RecordSet::~RecordSet() { Close(); }

void RecordSet::Next() {
    if (AtEnd()) return;
    int rc = sqlite3_step(stmt_);
    at_end_ = rc != SQLITE_ROW;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) ok_ = false;
}

int RecordSet::FieldCount() const { return stmt_ ? sqlite3_column_count(stmt_) : 0; }

std::string RecordSet::Field(int position) const {
    if (AtEnd() || position < 1 || position > FieldCount()) return std::string();
    return ColumnText(stmt_, position - 1);
}

std::string RecordSet::Field(const std::string& name) const {
    if (AtEnd()) return std::string();
    std::string utf8 = GbkToUtf8(name);
    for (int i = 0; i < FieldCount(); ++i) {
        const char* n = sqlite3_column_name(stmt_, i);
        if (n != nullptr && utf8 == n) return ColumnText(stmt_, i);
    }
    return std::string();
}

void RecordSet::Close() {
    if (stmt_ != nullptr) sqlite3_finalize(stmt_);
    stmt_ = nullptr;
    at_end_ = true;
}

OpenResult Database::Open(const std::string& path, const std::string& password) {
    Close();
    sqlite3* db = nullptr;
    // READWRITE without CREATE: a missing file fails here instead of being made.
    int rc = sqlite3_open_v2(GbkToUtf8(path).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return rc == SQLITE_CANTOPEN ? OpenResult::kNoFile : OpenResult::kFailed;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Reading the schema tells a database from any other file.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return rc == SQLITE_NOTADB ? OpenResult::kNoFile : OpenResult::kFailed;
    }
    if (!PasswordMatches(db, password)) {
        sqlite3_close(db);
        return OpenResult::kWrongPassword;
    }
    db_ = db;
    return OpenResult::kOk;
}

void Database::SetBusyTimeout(int ms) {
    if (db_ != nullptr) sqlite3_busy_timeout(db_, ms);
}

void Database::Close() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3_stmt* Database::Prepare(const std::string& sql, const std::vector<std::string>& params) {
    if (db_ == nullptr) return nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, GbkToUtf8(sql).c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(params.size())) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    for (size_t i = 0; i < params.size(); ++i) {
        std::string v = GbkToUtf8(params[i]);
        if (sqlite3_bind_text(stmt, static_cast<int>(i) + 1, v.data(), static_cast<int>(v.size()),
                              SQLITE_TRANSIENT) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            return nullptr;
        }
    }
    return stmt;
}

RecordSet Database::Query(const std::string& sql, const std::vector<std::string>& params) {
    RecordSet rs;
    rs.stmt_ = Prepare(sql, params);
    if (rs.stmt_ == nullptr) return rs;
    int rc = sqlite3_step(rs.stmt_);
    rs.ok_ = rc == SQLITE_ROW || rc == SQLITE_DONE;
    rs.at_end_ = rc != SQLITE_ROW;
    return rs;
}

bool Database::Execute(const std::string& sql, const std::vector<std::string>& params) {
    sqlite3_stmt* stmt = Prepare(sql, params);
    if (stmt == nullptr) return false;
    int rc;
    do rc = sqlite3_step(stmt);
    while (rc == SQLITE_ROW);
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

bool Database::Begin() { return Execute("BEGIN IMMEDIATE"); }
bool Database::Commit() {
    if (Execute("COMMIT")) return true;
    // A failed COMMIT (BUSY above all) leaves the transaction open, and every
    // later write of the session would land in it and be lost at close.
    if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) Rollback();
    return false;
}
void Database::Rollback() { Execute("ROLLBACK"); }

}  // namespace quavio::store
