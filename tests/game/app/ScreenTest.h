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
#include "tests/game/app/ScreenScript.h"
#include "tests/support/TestDisplay.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest() {
        setProgramFolder(std::filesystem::path(ORUVEK_DATA_DIR).parent_path().c_str());
        theApp = AppState{};
        loadSoundBank();
    }
    ~ScreenTest() override {
        freeSoundBank();
        theApp = AppState{};
    }

    // Whether the sound was started since the last look.
    static bool takePlayed(KSample* sound) {
        const bool played = sound->isPlaying();
        sound->stop();
        return played;
    }

    // Whether anything but white lies in the rectangle of the frame being shown.
    static bool anythingDrawn(int x, int y, int width, int height) {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width * height * 4));
        sprites::flush();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, 600 - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            if (rgba[i] != 255 || rgba[i + 1] != 255 || rgba[i + 2] != 255) return true;
        }
        return false;
    }

    TestDisplay test;
    OnDemandAudio audio;
};
