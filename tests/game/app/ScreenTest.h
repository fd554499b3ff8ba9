#pragma once
// The screens run against the generated content with a real window and a sound device that
// only mixes on demand, so that a started sound stays "playing" until the test looks.
#include "engine/audio/KSample.h"
#include "engine/graphics/SpriteBatch.h"
#include "engine/platform/video/OpenGL.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/SoundBank.h"
#include "game/app/SoundState.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/game/app/ProgramFolder.h"
#include "tests/game/app/ScreenScript.h"
#include "tests/support/TestDisplay.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

// In a program folder of the test's own, the build's data linked in entry by entry: what the
// screens save (the preferences) stays out of the build tree, where a game started from it
// would find it.
class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() {
        for (const auto& entry : std::filesystem::directory_iterator(ORUVEK_DATA_DIR)) {
            std::filesystem::create_symlink(entry.path(),
                                            folder_.path("data") / entry.path().filename());
        }
        // Opening the window noted the test program's own folder.
        setProgramFolder(folder_.path("").c_str());
        loadSoundBank();
    }
    ~ScreenTest() override { freeSoundBank(); }

    ProgramFolder folder_;

    // Whether the sound was started since the last look.
    static bool takePlayed(KSample* sound) {
        const bool played = sound->isPlaying();
        sound->stop();
        return played;
    }

    // The rectangle of the frame being shown, RGBA, bottom row first.
    static std::vector<unsigned char> readRgba(int x, int y, int width, int height) {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width * height * 4));
        sprites::flush();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, 600 - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    // Whether anything but white lies in the rectangle of the frame being shown.
    static bool anythingDrawn(int x, int y, int width, int height) {
        const std::vector<unsigned char> rgba = readRgba(x, y, width, height);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            if (rgba[i] != 255 || rgba[i + 1] != 255 || rgba[i + 2] != 255) return true;
        }
        return false;
    }

    // The contrast against white of the rectangle's darkest tenth of the pixels that are not
    // white: what the eye takes for the colour of a label drawn there.
    static double darkestContrast(int x, int y, int width, int height) {
        const std::vector<unsigned char> rgba = readRgba(x, y, width, height);
        std::vector<double> luminances;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            const double l = relativeLuminance(rgba[i], rgba[i + 1], rgba[i + 2]);
            if (l < 0.95) luminances.push_back(l);
        }
        if (luminances.empty()) return 1;
        std::sort(luminances.begin(), luminances.end());
        const double l = luminances[luminances.size() / 10];
        return 1.05 / (l + 0.05);
    }
    static double relativeLuminance(unsigned char r, unsigned char g, unsigned char b) {
        const auto linear = [](unsigned char c) {
            const double v = c / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    }

    TestDisplay test;
    OnDemandAudio audio;
};
