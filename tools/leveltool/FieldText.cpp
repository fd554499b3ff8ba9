/*
 * Converts numbers and alien fields between memory and text. The field functions find a value in
 * AlienRecord by the offset and type in its RecordField, copy its bytes out or in, and leave most
 * of the text work to the number functions. Real numbers go through one pair of templates for
 * float and double, whose decimal parsing shares parseWhole with the integers.
 */
#include "tools/leveltool/FieldText.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

std::size_t fieldSize(FieldType type) {
    return type == FieldType::uint8 ? 1 : 4;
}

const unsigned char* fieldBytes(const AlienRecord& alien, const RecordField& field) {
    return reinterpret_cast<const unsigned char*>(&alien) + field.offset;
}

// Takes 0x and at least one hexadecimal digit, up to the end of the text. A value too large for
// Bits is refused, such as 0x100000000 for a float.
template <typename Bits> bool parseBits(std::string_view text, Bits& bits) {
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data() + 2, end, bits, 16);
    return ec == std::errc() && ptr == end;
}

// The whole text has to be the number: "12 " and "12x" stop short of the end and fail, as do an
// empty text and a value outside the type's range, such as 300 for a uint8.
template <typename Value> bool parseWhole(std::string_view text, Value& value) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end && !text.empty();
}

template <typename Real, typename Bits> std::string formatReal(Real value) {
    char buffer[64];
    if (std::isfinite(value)) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
    // Float infinity comes out as 0x7f800000, which parseBits reads back.
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
    return "0x" + std::string(buffer, result.ptr);
}

// Bits are tried first and may stand for finite values as well: 0x3f800000 reads as 1. On false,
// value may still have been changed.
template <typename Real, typename Bits> bool parseReal(std::string_view text, Real& value) {
    Bits bits;
    if (parseBits(text, bits)) {
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    // Decimal values must be numbers; "nan" and "inf" are written as bits.
    return parseWhole(text, value) && std::isfinite(value);
}

} // namespace

std::string formatFloat(float value) {
    return formatReal<float, std::uint32_t>(value);
}
std::string formatDouble(double value) {
    return formatReal<double, std::uint64_t>(value);
}
bool parseFloat(std::string_view text, float& value) {
    return parseReal<float, std::uint32_t>(text, value);
}
bool parseDouble(std::string_view text, double& value) {
    return parseReal<double, std::uint64_t>(text, value);
}
bool parseInt32(std::string_view text, std::int32_t& value) {
    return parseWhole(text, value);
}
bool parseInt16(std::string_view text, std::int16_t& value) {
    return parseWhole(text, value);
}

const RecordField* findAlienField(std::string_view name) {
    for (const RecordField& field : kAlienFields) {
        if (name == field.name) return &field;
    }
    return nullptr;
}

std::string formatField(const AlienRecord& alien, const RecordField& field) {
    const unsigned char* bytes = fieldBytes(alien, field);
    switch (field.type) {
    case FieldType::int32: {
        std::int32_t value;
        std::memcpy(&value, bytes, sizeof value);
        return std::to_string(value);
    }
    case FieldType::float32: {
        float value;
        std::memcpy(&value, bytes, sizeof value);
        return formatFloat(value);
    }
    case FieldType::uint8:
        return std::to_string(*bytes);
    }
    return {};
}

// Each case parses into a local first, so a text that is refused leaves the record as it was.
bool parseField(AlienRecord& alien, const RecordField& field, std::string_view text) {
    unsigned char* bytes = reinterpret_cast<unsigned char*>(&alien) + field.offset;
    switch (field.type) {
    case FieldType::int32: {
        std::int32_t value;
        if (!parseInt32(text, value)) return false;
        std::memcpy(bytes, &value, sizeof value);
        return true;
    }
    case FieldType::float32: {
        float value;
        if (!parseFloat(text, value)) return false;
        std::memcpy(bytes, &value, sizeof value);
        return true;
    }
    case FieldType::uint8: {
        std::uint8_t value;
        if (!parseWhole(text, value)) return false;
        *bytes = value;
        return true;
    }
    }
    return false;
}

bool sameField(const AlienRecord& a, const AlienRecord& b, const RecordField& field) {
    return std::memcmp(fieldBytes(a, field), fieldBytes(b, field), fieldSize(field.type)) == 0;
}

// Compares with a zeroed record field by field, so bytes that no named field covers do not count.
// As the comparison is of bits, a field holding -0.0 makes the slot not empty.
bool isEmptyAlien(const AlienRecord& alien) {
    static constexpr AlienRecord kEmpty{};
    for (const RecordField& field : kAlienFields) {
        if (!sameField(alien, kEmpty, field)) return false;
    }
    return true;
}
