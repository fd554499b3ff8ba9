/*
 * Pairs a newly opened database with the dialect written for it and gives both to a SqlStore,
 * which owns the connection from then on.
 */
#include "server/StoreOpen.h"

#include "server/PostgresDatabase.h"
#include "server/SqlStore.h"
#include "server/SqliteDatabase.h"

std::unique_ptr<Store> openStore(const std::filesystem::path& folder, const std::string& postgres) {
    if (!postgres.empty()) {
        return std::make_unique<SqlStore>(std::make_unique<PostgresDatabase>(postgres),
                                          PostgresDatabase::dialect());
    }
    // With an error_code the call reports failure without throwing filesystem_error; a folder that
    // already exists is no failure.
    std::error_code fault;
    std::filesystem::create_directories(folder, fault);
    if (fault) throw StoreError("cannot make the store folder " + folder.string());
    return std::make_unique<SqlStore>(
        std::make_unique<SqliteDatabase>((folder / "scores.db").string()),
        SqliteDatabase::dialect());
}
