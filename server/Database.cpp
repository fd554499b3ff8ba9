#include "server/Database.h"

#include "server/Store.h"

std::int64_t sqlInteger(const SqlValue& value) {
    if (const auto* n = std::get_if<std::int64_t>(&value)) return *n;
    if (std::holds_alternative<std::nullptr_t>(value)) return 0;
    throw StoreError("the store gave text where it keeps a number");
}

std::string sqlText(const SqlValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (std::holds_alternative<std::nullptr_t>(value)) return {};
    throw StoreError("the store gave a number where it keeps text");
}
