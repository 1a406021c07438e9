#pragma once

#include <cstdint>
#include <string>

namespace SQLite {
class Database;
}

namespace stocura::standin {

// Raised with every change of the tables; an older database file is started afresh.
inline constexpr int kSchemaVersion = 1;

// Whether the database holds this version's tables.
bool hasCurrentSchema(SQLite::Database& db);
// Creates the tables and the seeded catalogue (compatible readers, the
// inviting organisations and roles).
void createSchema(SQLite::Database& db);
// The verified demo account, with one pending invitation.
void seedDemoAccount(SQLite::Database& db);
// The seeded invitation every new account finds.
void inviteAccount(SQLite::Database& db, const std::string& email);

}  // namespace stocura::standin
