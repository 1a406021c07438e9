#pragma once

#include <cstdint>
#include <string>

namespace SQLite {
class Database;
}

namespace stocura::standin {

// Raised with every change of the tables or of how rows are written; a
// database file of a version upgradeSchema cannot bring up to date is started
// afresh.
inline constexpr int kSchemaVersion = 2;

// Whether the database holds this version's tables.
bool hasCurrentSchema(SQLite::Database& db);
// Brings a database of an earlier version up to this one in place; false when
// it cannot (no tables, or a version it does not know). Version 1 kept a
// column given to a core field also among the other columns of a stock list
// (a second header and a copy in every stock's additional data, and so in
// its scans): those copies are dropped.
bool upgradeSchema(SQLite::Database& db);
// Creates the tables and the seeded catalogue (compatible readers, the
// inviting organisations and roles).
void createSchema(SQLite::Database& db);
// The verified demo account, with one pending invitation.
void seedDemoAccount(SQLite::Database& db);
// The seeded invitation every new account finds.
void inviteAccount(SQLite::Database& db, const std::string& email);

}  // namespace stocura::standin
