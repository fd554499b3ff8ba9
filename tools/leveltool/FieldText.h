#pragma once
// Numbers and alien fields as the level sources write them. Every value is written so that
// reading it back gives the same bits: shortest decimals for finite values, the raw bits in
// hexadecimal (0x...) for infinities and non-numbers.
#include "game/level/AlienFields.h"

#include <cstdint>
#include <string>
#include <string_view>

std::string formatFloat(float value);
std::string formatDouble(double value);
bool parseFloat(std::string_view text, float& value);
bool parseDouble(std::string_view text, double& value);
bool parseInt32(std::string_view text, std::int32_t& value);
bool parseInt16(std::string_view text, std::int16_t& value);

const RecordField* findAlienField(std::string_view name);
std::string formatField(const AlienRecord& alien, const RecordField& field);
bool parseField(AlienRecord& alien, const RecordField& field, std::string_view text);
// Bit for bit, so that a non-number equals itself.
bool sameField(const AlienRecord& a, const AlienRecord& b, const RecordField& field);
// True when every named field is zero: the slot holds nothing.
bool isEmptyAlien(const AlienRecord& alien);
