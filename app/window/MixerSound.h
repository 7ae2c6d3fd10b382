#pragma once
// The content's sounds, mixed here and played through SDL's own audio on the default
// device; no sound library beyond SDL is loaded. Without a device (no sound card, no
// sound server) the game plays on in silence: nothing about it reaches the player, and
// the sound system's own complaints do not reach the terminal either; only a device
// that exists and cannot be opened is told there, in one line. Each file is read once
// and converted to the device's format. The device is opened by the first sound played
// or preloaded, never before the first frame. Up to 16 sounds overlap; a sound asked
// for past that is skipped.

#include "pack/ContentSet.h"
#include "app/window/SdlHandles.h"
#include "display/Stage.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sullam::window {

class MixerSound final : public display::SoundSink {
public:
    MixerSound() = default;
    ~MixerSound() override;
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    // Opens the default device; tried once, later calls do nothing.
    void open();
    bool audible() const { return device_ != 0; }
    // Opens the device and reads every sound of the content, so that the first play
    // does not wait.
    void preload(const pack::ContentSet& content);
    void play(const pack::Sound& sound) override;

private:
    using Samples = std::vector<Sint16>;  // interleaved, in the device's rate and channels
    struct Voice {
        const Samples* samples;
        std::size_t next;
    };

    // nullptr when the file cannot be played; that is told once, on stderr.
    const Samples* samples(const pack::Sound& sound);
    // SDL's audio thread: mixes the playing voices into `stream` and drops the ended.
    static void SDLCALL mix(void* self, Uint8* stream, int bytes);

    bool tried_ = false;
    bool subsystem_ = false;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    std::map<std::string, std::optional<Samples>> clips_;  // by file
    std::vector<Voice> voices_;                            // under the device's lock
    std::vector<std::int32_t> sums_;                       // the audio thread's alone
};

}  // namespace sullam::window
