#pragma once
// The colours the whole content set shares: one look across menus, screens and play.
#include "tools/contentgen/Paint.h"

namespace palette {

inline constexpr Color kInk = rgb(0x1d2430); // text on the white menus
inline constexpr Color kInkSoft = rgb(0x4a5566);
inline constexpr Color kAccent = rgb(0xff8a1f); // the game's orange
inline constexpr Color kAccentLight = rgb(0xffc45e);
inline constexpr Color kCyan = rgb(0x46d8ff);
inline constexpr Color kCream = rgb(0xfff4d6);
inline constexpr Color kNight = rgb(0x0a1020); // dark screens
inline constexpr Color kNightBlue = rgb(0x16264a);

// The playfield's grounds keep to dark, quiet tones, so that the shots and the aliens above
// them stand out.
inline constexpr Color kJungleDark = rgb(0x08180a);
inline constexpr Color kJungle = rgb(0x1a4220);
inline constexpr Color kJungleLight = rgb(0x4f7a3c);
inline constexpr Color kSeaDeep = rgb(0x041a30);
inline constexpr Color kSea = rgb(0x1a5a88);
inline constexpr Color kSeaLight = rgb(0x6ab8d8);
inline constexpr Color kRock = rgb(0x1c1412);
inline constexpr Color kRockLight = rgb(0x4a3630);
inline constexpr Color kLava = rgb(0xff5a10);
inline constexpr Color kLavaHot = rgb(0xffd040);

inline constexpr Color kHull = rgb(0xd8dee8); // the player's ship
inline constexpr Color kHullShade = rgb(0x5c6b80);

} // namespace palette
