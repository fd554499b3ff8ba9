#pragma once
// The attract demo: when the main menu has been left alone for 30 seconds, a replay plays
// under a small "DEMO" mark until any key, click or pad button: the player's own best game of
// each list and skill in turn once there are some, else one of the data folder
// ("data\demos\scene1.replay", then scene 2's, taking turns).

// 30 seconds of frames.
inline constexpr int kAttractFrames = 30000 / 14;

// Counts the frames the devices have been left alone: no key, mouse button or pad button
// held, the pointer where it was.
class IdleFrames {
public:
    // One frame; true once kAttractFrames have passed so.
    bool frame();

private:
    int frames_ = 0;
    int lastX_ = 0;
    int lastY_ = 0;
};

// Plays the next demo and waits until its last input is let go. A demo that cannot be read or
// was made for another program or level list is skipped for the other scene's; when neither
// can play, theApp.demosUnplayable is set and the menu stops leaving for them.
void runAttractDemo();
