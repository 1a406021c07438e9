#include "store/schema.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <set>
#include <vector>

#include "http/request_error.h"
#include "security/secrets.h"
#include "standin_service.h"
#include "store/clock.h"

namespace stocura::standin {

namespace {
// Declared cascades tie tokens, codes, files, stock takings and scans to their user, and a stock
// taking's rows, groups, locations, stocks and scans to it. Scan items keep stock and group ids
// and names as plain values with no reference. Emails are unique without regard to case.
const char* const kTables = R"sql(
CREATE TABLE organizations(id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE roles(id INTEGER PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE users(
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, email TEXT NOT NULL UNIQUE COLLATE NOCASE,
  username TEXT NOT NULL, password_hash TEXT NOT NULL, verified INTEGER NOT NULL DEFAULT 0,
  avatar TEXT, organization_id INTEGER REFERENCES organizations(id), role_id INTEGER REFERENCES roles(id),
  created_at TEXT NOT NULL);
CREATE TABLE access_tokens(
  token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  revoked INTEGER NOT NULL DEFAULT 0);
CREATE TABLE one_time_codes(
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  purpose TEXT NOT NULL, code TEXT NOT NULL, expires_at INTEGER NOT NULL, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE reset_tokens(
  token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  expires_at INTEGER NOT NULL, used INTEGER NOT NULL DEFAULT 0);
CREATE TABLE invitations(
  id INTEGER PRIMARY KEY, token TEXT NOT NULL UNIQUE, email TEXT NOT NULL COLLATE NOCASE,
  organization_id INTEGER NOT NULL REFERENCES organizations(id), role_id INTEGER NOT NULL REFERENCES roles(id),
  invited_by_id INTEGER NOT NULL, invited_by_name TEXT NOT NULL, invited_by_email TEXT NOT NULL,
  expires_at TEXT NOT NULL, accepted INTEGER NOT NULL DEFAULT 0);
CREATE TABLE readers(
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, description TEXT NOT NULL, image_url TEXT,
  detail_page_url TEXT NOT NULL, created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE TABLE stored_files(
  name TEXT PRIMARY KEY, owner_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  content_type TEXT NOT NULL, data BLOB NOT NULL);
CREATE TABLE stock_takings(
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  code TEXT NOT NULL, import_source TEXT NOT NULL, original_filename TEXT, file_path TEXT,
  headers TEXT NOT NULL, preserve_unmatched INTEGER NOT NULL DEFAULT 0, stock_headers TEXT,
  created_at TEXT NOT NULL);
CREATE TABLE sheet_rows(
  stock_taking_id INTEGER NOT NULL REFERENCES stock_takings(id) ON DELETE CASCADE,
  position INTEGER NOT NULL, cells TEXT NOT NULL, PRIMARY KEY(stock_taking_id, position));
CREATE TABLE stock_groups(
  id INTEGER PRIMARY KEY, stock_taking_id INTEGER NOT NULL REFERENCES stock_takings(id) ON DELETE CASCADE,
  name TEXT NOT NULL);
CREATE TABLE locations(
  id INTEGER PRIMARY KEY, stock_taking_id INTEGER NOT NULL REFERENCES stock_takings(id) ON DELETE CASCADE,
  name TEXT NOT NULL, code TEXT, group_id INTEGER REFERENCES stock_groups(id) ON DELETE SET NULL);
CREATE TABLE stocks(
  id INTEGER PRIMARY KEY, stock_taking_id INTEGER NOT NULL REFERENCES stock_takings(id) ON DELETE CASCADE,
  position INTEGER NOT NULL, rfid TEXT NOT NULL, code TEXT NOT NULL,
  group_id INTEGER REFERENCES stock_groups(id) ON DELETE SET NULL,
  location_id INTEGER REFERENCES locations(id) ON DELETE SET NULL,
  image TEXT, soldout TEXT, additional TEXT NOT NULL, created_at TEXT NOT NULL, updated_at TEXT NOT NULL);
CREATE INDEX stocks_by_taking ON stocks(stock_taking_id, position);
CREATE TABLE scans(
  id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  stock_taking_id INTEGER NOT NULL REFERENCES stock_takings(id) ON DELETE CASCADE,
  code TEXT NOT NULL, keyword TEXT, group_ids TEXT NOT NULL, location_ids TEXT NOT NULL,
  stock_headers TEXT NOT NULL, created_at TEXT NOT NULL);
CREATE TABLE scan_items(
  scan_id INTEGER NOT NULL REFERENCES scans(id) ON DELETE CASCADE, position INTEGER NOT NULL,
  stock_id INTEGER NOT NULL, status TEXT NOT NULL, group_id INTEGER, group_name TEXT,
  location_id INTEGER, location_name TEXT, item TEXT NOT NULL, PRIMARY KEY(scan_id, position));
CREATE TABLE scan_unknown(
  scan_id INTEGER NOT NULL REFERENCES scans(id) ON DELETE CASCADE, position INTEGER NOT NULL,
  rfid TEXT NOT NULL, PRIMARY KEY(scan_id, position));
)sql";

struct SeededReader {
    const char* name;
    const char* description;
    const char* url;
};
// Seeded reader catalogue; each description keeps its CRLF line breaks in the stored text.
const SeededReader kReaders[] = {
    {"VH88 Handheld UHF Reader",
     "Bluetooth Low Energy handheld UHF RFID reader.\r\nReads up to 200 tags per second.\r\nWorks with Stocura "
     "audits out of the box.",
     "https://example.com/readers/vh88"},
    {"VH75 Sled Reader", "Sled reader that clips onto a phone.\r\nBLE and USB.", "https://example.com/readers/vh75"},
    {"VF160 Fixed Reader", "Fixed four-port reader for gates and counters.", "https://example.com/readers/vf160"},
};
}  // namespace

// Both checks are needed: a matching version number alone, without the users table, is not taken
// as current.
bool hasCurrentSchema(SQLite::Database& db) {
    return db.execAndGet("PRAGMA user_version").getInt() == kSchemaVersion && db.tableExists("users");
}

namespace {
// The headers without the non-core copies of core columns; the keys of the
// copies go to `dropped`.
Json withoutCoreCopies(const Json& headers, std::set<std::string>& dropped) {
    // First pass: collect the names of core headers, counting only headers whose name is a string.
    std::set<std::string> coreNames;
    for (const auto& header : headers)
        if (header.value("is_core", false) && header.value("name", Json()).is_string())
            coreNames.insert(header["name"].get<std::string>());
    Json kept = Json::array();
    for (const auto& header : headers) {
        const Json name = header.value("name", Json());
        // A non-core header that shares a core header's name is a copy, so it is dropped and its
        // string key is recorded. For example, core "code" plus non-core "code" keyed "c3" keeps
        // the core header and adds "c3" to dropped.
        if (!header.value("is_core", false) && name.is_string() && coreNames.count(name.get<std::string>())) {
            if (header.value("key", Json()).is_string()) dropped.insert(header["key"].get<std::string>());
            continue;
        }
        kept.push_back(header);
    }
    return kept;
}

// Non-object data such as null is left alone, and erasing a key that is not there does nothing.
void dropKeys(Json& additional, const std::set<std::string>& keys) {
    if (!additional.is_object()) return;
    for (const auto& key : keys) additional.erase(key);
}

// Rewrites the headers of each owner row (`headerQuery`: id, headers) and the
// additional data of its rows (`rowQuery` by owner id: rowid, JSON text).
void dropCoreCopies(SQLite::Database& db, const char* headerQuery, const char* headerUpdate, const char* rowQuery,
                    const char* rowUpdate, const char* additionalPath) {
    // Owners are read fully and the statement is closed before any UPDATE runs on the same table.
    std::vector<std::pair<std::int64_t, std::string>> owners;
    {
        SQLite::Statement query(db, headerQuery);
        while (query.executeStep())
            owners.emplace_back(query.getColumn(0).getInt64(), query.getColumn(1).getString());
    }
    for (const auto& [id, text] : owners) {
        std::set<std::string> dropped;
        // Malformed stored JSON makes parse throw, which leaves upgradeSchema before its commit,
        // so nothing is kept.
        const Json headers = withoutCoreCopies(Json::parse(text), dropped);
        // An owner without copies keeps its headers, and its rows are not touched.
        if (dropped.empty()) continue;
        SQLite::Statement setHeaders(db, headerUpdate);
        setHeaders.bind(1, headers.dump());
        setHeaders.bind(2, id);
        setHeaders.exec();
        std::vector<std::pair<std::int64_t, std::string>> rows;
        {
            SQLite::Statement query(db, rowQuery);
            query.bind(1, id);
            while (query.executeStep())
                rows.emplace_back(query.getColumn(0).getInt64(), query.getColumn(1).getString());
        }
        // One prepared update serves every row; the reset after each exec lets it be bound again.
        SQLite::Statement setRow(db, rowUpdate);
        for (const auto& [rowid, json] : rows) {
            Json row = Json::parse(json);
            // An empty path means the row JSON is itself the additional data, as for stocks.
            // Otherwise the keys are removed under that member, as for scan items, and rows
            // lacking it are written back unchanged.
            if (*additionalPath) {
                if (row.contains(additionalPath)) dropKeys(row[additionalPath], dropped);
            } else {
                dropKeys(row, dropped);
            }
            setRow.bind(1, row.dump());
            setRow.bind(2, rowid);
            setRow.exec();
            setRow.reset();
        }
    }
}
}  // namespace

bool upgradeSchema(SQLite::Database& db) {
    // Only version 1 is known; any other version, or a file without users, returns false without
    // touching the file.
    if (!db.tableExists("users") || db.execAndGet("PRAGMA user_version").getInt() != 1) return false;
    // Both rewrites and the version stamp commit together; an exception before commit rolls all of
    // them back when the Transaction is destroyed.
    SQLite::Transaction transaction(db);
    dropCoreCopies(db, "SELECT id, stock_headers FROM stock_takings WHERE stock_headers IS NOT NULL",
                   "UPDATE stock_takings SET stock_headers = ? WHERE id = ?",
                   "SELECT rowid, additional FROM stocks WHERE stock_taking_id = ?",
                   "UPDATE stocks SET additional = ? WHERE rowid = ?", "");
    // Each scan carries its own copy of the headers, and each item holds its stock's data under
    // additional_data, so the same keys are removed there.
    dropCoreCopies(db, "SELECT id, stock_headers FROM scans", "UPDATE scans SET stock_headers = ? WHERE id = ?",
                   "SELECT rowid, item FROM scan_items WHERE scan_id = ?",
                   "UPDATE scan_items SET item = ? WHERE rowid = ?", "additional_data");
    // Stamped inside the transaction so rewritten data never sits under the old version number.
    db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    transaction.commit();
    return true;
}

// Expects a database without these tables: the script's CREATE TABLE statements have no IF NOT
// EXISTS.
void createSchema(SQLite::Database& db) {
    db.exec(kTables);
    db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    // Fixed ids let inviteAccount refer to organisation 1 and role 1 without looking them up.
    db.exec("INSERT INTO organizations(id, name) VALUES (1, 'Golden Shelf Retail'), (2, 'Yangon Jewellers Co.')");
    db.exec("INSERT INTO roles(id, name) VALUES (1, 'Auditor'), (2, 'Manager')");
    // One timestamp is taken, so every reader gets the same created and updated time.
    const std::string now = nowIso();
    SQLite::Statement insert(db,
                             "INSERT INTO readers(name, description, image_url, detail_page_url, created_at, "
                             "updated_at) VALUES (?, ?, NULL, ?, ?, ?)");
    for (const auto& reader : kReaders) {
        insert.bind(1, reader.name);
        insert.bind(2, reader.description);
        insert.bind(3, reader.url);
        insert.bind(4, now);
        insert.bind(5, now);
        insert.exec();
        insert.reset();
    }
}

// Needs createSchema first; a second call hits the UNIQUE email and fails.
void seedDemoAccount(SQLite::Database& db) {
    SQLite::Statement insert(db,
                             "INSERT INTO users(name, email, username, password_hash, verified, created_at) "
                             "VALUES (?, ?, 'demo', ?, 1, ?)");
    insert.bind(1, kDemoName);
    insert.bind(2, kDemoEmail);
    insert.bind(3, hashPassword(kDemoPassword));
    insert.bind(4, nowIso());
    insert.exec();
    // The demo account gets the same seeded invitation that inviteAccount gives any email.
    inviteAccount(db, kDemoEmail);
}

// Points at organisation 1 and role 1 as seeded by createSchema; the inviter fields are fixed
// text, and invited_by_id references no table.
void inviteAccount(SQLite::Database& db, const std::string& email) {
    SQLite::Statement insert(db,
                             "INSERT INTO invitations(token, email, organization_id, role_id, invited_by_id, "
                             "invited_by_name, invited_by_email, expires_at) VALUES (?, ?, 1, 1, 9001, "
                             "'Mya Thandar', 'owner@goldenshelf.example', ?)");
    // A fresh random token for each invitation; the UNIQUE column rejects a repeat.
    insert.bind(1, randomHex(16));
    insert.bind(2, email);
    // Expires 30 days from now: 30 × 24 × 3600 = 2,592,000 seconds, written in isoTime form.
    insert.bind(3, isoTime(nowSeconds() + 30 * 24 * 3600));
    insert.exec();
}

}  // namespace stocura::standin
