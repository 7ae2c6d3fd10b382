#include "app/window/MixerSound.h"

#include <iostream>

namespace sullam::window {
namespace {

constexpr int channels = 16;  // sounds that may overlap
constexpr int chunkFrames = 1024;

}  // namespace

void MixerSound::open() {
    if (tried_) {
        return;
    }
    tried_ = true;
    // SDL does not fall back to a silent device by itself; silence is the fallback here.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    subsystem_ = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, chunkFrames) != 0) {
        return;
    }
    open_ = true;
    Mix_AllocateChannels(channels);
}

MixerSound::~MixerSound() {
    if (open_) {
        Mix_HaltChannel(-1);
        chunks_.clear();
        Mix_CloseAudio();
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Chunk* MixerSound::chunk(const pack::Sound& sound) {
    const std::string key = sound.path.string();
    auto found = chunks_.find(key);
    if (found == chunks_.end()) {
        MixChunkPtr loaded(Mix_LoadWAV(key.c_str()));
        if (!loaded) {
            // For whoever looks at the program's output; the player only misses the sound.
            std::cerr << sound.pos.file << ':' << sound.pos.line << ':' << sound.pos.column
                      << ": the sound " << sound.name << " (" << sound.file
                      << ") cannot be played: " << Mix_GetError() << '\n';
        }
        found = chunks_.emplace(key, std::move(loaded)).first;
    }
    return found->second.get();
}

void MixerSound::preload(const pack::ContentSet& content) {
    open();
    if (!open_) {
        return;
    }
    for (const auto& entry : content.sounds) {
        chunk(entry.second);
    }
}

void MixerSound::play(const pack::Sound& sound) {
    open();
    if (!open_) {
        return;
    }
    if (Mix_Chunk* c = chunk(sound)) {
        Mix_PlayChannel(-1, c, 0);  // when every channel is busy the sound is skipped
    }
}

}  // namespace sullam::window
