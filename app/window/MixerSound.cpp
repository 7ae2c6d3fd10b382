#include "app/window/MixerSound.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include <dlfcn.h>

namespace sullam::window {
namespace {

constexpr std::size_t maxVoices = 16;  // sounds that may overlap
constexpr int chunkFrames = 1024;
constexpr int wantedRate = 44100;

// ALSA, which SDL falls back to when no sound server answers, prints its complaints
// about a missing card straight to stderr. While the device is looked for they go
// nowhere; whether a device failed that should have opened is decided from /dev/snd.
// SDL loads the same libasound, so a handler set here is the one it sees.
class QuietAlsa {
public:
    QuietAlsa() : library_(dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
        if (library_) {
            setHandler_ = reinterpret_cast<SetHandler>(dlsym(library_.get(), "snd_lib_error_set_handler"));
        }
        if (setHandler_ != nullptr) {
            setHandler_(&ignore);
        }
    }
    ~QuietAlsa() {
        if (setHandler_ != nullptr) {
            setHandler_(nullptr);  // ALSA's own printing again
        }
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    struct Close {
        void operator()(void* library) const noexcept { dlclose(library); }
    };
    static void ignore(const char*, int, const char*, int, const char*, ...) {}

    std::unique_ptr<void, Close> library_;
    SetHandler setHandler_ = nullptr;
};

// Whether the machine has a sound card that plays (an ALSA playback device).
bool hasPlaybackCard() {
    std::error_code error;
    for (std::filesystem::directory_iterator it("/dev/snd", error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with("pcmC") && name.ends_with('p')) {
            return true;
        }
    }
    return false;
}

struct WavFree {
    void operator()(Uint8* buffer) const noexcept { SDL_FreeWAV(buffer); }
};

}  // namespace

void MixerSound::open() {
    if (tried_) {
        return;
    }
    tried_ = true;
    const QuietAlsa quiet;
    // SDL does not fall back to a silent device by itself; silence is the fallback here.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = wantedRate;
    wanted.format = AUDIO_S16SYS;  // the mixing below is written for it; SDL converts
    wanted.channels = 2;
    wanted.samples = chunkFrames;
    wanted.callback = &MixerSound::mix;
    wanted.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &spec_,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        if (hasPlaybackCard()) {
            std::cerr << "sullam: the sound device cannot be opened, the game plays in silence: "
                      << SDL_GetError() << '\n';
        }
        // Not kept for nothing: SDL's audio keeps a thread that looks for new devices
        // every tenth of a second, which would wake a game at rest.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

MixerSound::~MixerSound() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);  // the audio thread ends before the samples go
    }
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

const MixerSound::Samples* MixerSound::samples(const pack::Sound& sound) {
    const std::string key = sound.path.string();
    auto found = clips_.find(key);
    if (found != clips_.end()) {
        return found->second ? &*found->second : nullptr;
    }
    std::optional<Samples> clip;
    SDL_AudioSpec wav{};
    Uint8* raw = nullptr;
    Uint32 bytes = 0;
    SDL_AudioCVT cvt{};
    if (SDL_LoadWAV(key.c_str(), &wav, &raw, &bytes) != nullptr) {
        const std::unique_ptr<Uint8, WavFree> owned(raw);
        if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, spec_.channels,
                              spec_.freq) >= 0) {
            std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(cvt.len_mult));
            std::memcpy(buffer.data(), raw, bytes);
            cvt.buf = buffer.data();
            cvt.len = static_cast<int>(bytes);
            if (SDL_ConvertAudio(&cvt) == 0) {
                clip.emplace(static_cast<std::size_t>(cvt.len_cvt) / sizeof(Sint16));
                std::memcpy(clip->data(), buffer.data(), clip->size() * sizeof(Sint16));
            }
        }
    }
    if (!clip) {
        // For whoever looks at the program's output; the player only misses the sound.
        std::cerr << sound.pos.file << ':' << sound.pos.line << ':' << sound.pos.column << ": the sound "
                  << sound.name << " (" << sound.file << ") cannot be played: " << SDL_GetError() << '\n';
    }
    found = clips_.emplace(key, std::move(clip)).first;
    return found->second ? &*found->second : nullptr;
}

void MixerSound::preload(const pack::ContentSet& content) {
    open();
    if (device_ == 0) {
        return;
    }
    for (const auto& entry : content.sounds) {
        samples(entry.second);
    }
}

void MixerSound::play(const pack::Sound& sound) {
    open();
    if (device_ == 0) {
        return;
    }
    const Samples* clip = samples(sound);
    if (clip == nullptr || clip->empty()) {
        return;
    }
    SDL_LockAudioDevice(device_);
    if (voices_.size() < maxVoices) {
        voices_.push_back({clip, 0});
    }
    SDL_UnlockAudioDevice(device_);
}

void SDLCALL MixerSound::mix(void* self, Uint8* stream, int bytes) {
    auto& sound = *static_cast<MixerSound*>(self);
    const std::size_t count = static_cast<std::size_t>(bytes) / sizeof(Sint16);
    if (sound.voices_.empty()) {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
        return;
    }
    std::vector<std::int32_t>& sum = sound.sums_;  // its size stays after the first chunk
    sum.assign(count, 0);
    for (Voice& voice : sound.voices_) {
        const std::size_t n = std::min(count, voice.samples->size() - voice.next);
        const Sint16* from = voice.samples->data() + voice.next;
        for (std::size_t i = 0; i < n; ++i) {
            sum[i] += from[i];
        }
        voice.next += n;
    }
    std::erase_if(sound.voices_, [](const Voice& v) { return v.next >= v.samples->size(); });
    for (std::size_t i = 0; i < count; ++i) {
        const Sint16 s = static_cast<Sint16>(std::clamp<std::int32_t>(sum[i], INT16_MIN, INT16_MAX));
        std::memcpy(stream + i * sizeof(Sint16), &s, sizeof s);
    }
}

}  // namespace sullam::window
