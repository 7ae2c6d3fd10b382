#pragma once
// The content's sounds, played with SDL_mixer on the default audio device. Without a
// device (no sound card, no sound server) the game plays on in silence: nothing about
// it reaches the player. Each file is read once. The device is opened by `open`, or
// by the first sound played, so that the window need not wait for the sound server.

#include "pack/ContentSet.h"
#include "app/window/SdlHandles.h"
#include "display/Stage.h"

#include <map>
#include <string>

namespace sullam::window {

class MixerSound final : public display::SoundSink {
public:
    MixerSound() = default;
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    // Opens the default device; tried once, later calls do nothing.
    void open();
    bool audible() const { return open_; }
    // Opens the device and reads every sound of the content, so that the first play
    // does not wait.
    void preload(const pack::ContentSet& content);
    void play(const pack::Sound& sound) override;

private:
    Mix_Chunk* chunk(const pack::Sound& sound);

    bool tried_ = false;
    bool subsystem_ = false;
    bool open_ = false;
    std::map<std::string, MixChunkPtr> chunks_;  // by file; null: cannot be read
};

}  // namespace sullam::window
