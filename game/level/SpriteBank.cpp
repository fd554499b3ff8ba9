/*
 * Fills the bank from numbered ini keys and answers lookups by number. Loading drops the old
 * pictures first, then reads pictures and lives separately, as picture numbers and kinds count
 * independently. Lookups check the range, so callers may pass any number.
 */
#include "game/level/SpriteBank.h"

#include "engine/system/KIniFile.h"
#include "engine/system/Paths.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kNameSize = 256;
constexpr std::size_t kMaxPictureName = 259;
constexpr int kFirstKind = 2;

bool inTable(int index) {
    return index >= 0 && index < kSpriteBankSize;
}

void loadPictures(SpriteBank& bank, const KIniFile& ini) {
    for (int n = 1; n < kSpriteBankSize; ++n) {
        char key[16];
        char name[kNameSize];
        std::snprintf(key, sizeof key, "A%d", n);
        // Numbering must have no holes: with A1, A2 and A4 present, only the first two are loaded.
        if (!ini.getString("ALIENSGFX", key, name, sizeof name)) return;
        std::string pictureName = std::string("data\\sprites\\") + name;
        // The folder prefix counts too: its 13 characters and a name of up to 255 could reach 268.
        if (pictureName.size() > kMaxPictureName) pictureName.resize(kMaxPictureName);
        bank.pictures[n] = std::make_unique<KGraphic>();
        bank.pictures[n]->loadPicture(makePath(pictureName.c_str()), true, true, &bank.atlas);
    }
}

void loadLives(SpriteBank& bank, const KIniFile& ini) {
    for (int k = kFirstKind; k < kSpriteBankSize; ++k) {
        char key[16];
        char text[kNameSize];
        std::snprintf(key, sizeof key, "SP%d", k);
        // This key only shows that the kind exists; its text is not used.
        if (!ini.getString("SPRITES", key, text, sizeof text)) return;
        std::snprintf(key, sizeof key, "LIFE%d", k);
        bank.lives[k] = ini.getInt("SPRITES", key);
    }
}

} // namespace

void loadSpriteBank(SpriteBank& bank) {
    KIniFile ini;
    ini.open(makePath("data\\sprites\\sprites.ini"));
    // Pictures of an earlier game are released here too, should its end not have freed them.
    freeSpriteBank(bank);
    loadPictures(bank, ini);
    loadLives(bank, ini);
}

void freeSpriteBank(SpriteBank& bank) {
    for (auto& picture : bank.pictures) {
        if (!picture) continue;
        picture->freePicture();
        picture.reset();
    }
}

KGraphic* spritePicture(const SpriteBank& bank, int n) {
    // A number inside the table still gives null when its entry was never filled.
    return inTable(n) ? bank.pictures[n].get() : nullptr;
}

int kindLife(const SpriteBank& bank, int k) {
    return inTable(k) ? bank.lives[k] : 0;
}
