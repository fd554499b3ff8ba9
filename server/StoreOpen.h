#pragma once
// The store a command line names: PostgreSQL when given a connection string, else the SQLite
// file scores.db in the store folder.
#include "server/Store.h"

#include <filesystem>
#include <memory>
#include <string>

// Throws StoreError when the store cannot be opened.
std::unique_ptr<Store> openStore(const std::filesystem::path& folder, const std::string& postgres);
