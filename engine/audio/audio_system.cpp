/*
 * Loads clips through a cache keyed by resource path, mixes sources into a mono buffer and records
 * which sources are audible when a frame is rendered. The output rate ties loading to mixing:
 * clips are rendered for it when they load or when it changes, ahead of the mixing that needs
 * them. Mixing advances the playback cursors, while onRender only updates what was heard.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace tn {

AudioClipRef loadClip(World& world, std::string_view resourcePath, std::string& error) {
    AudioSystem* audio = world.system<AudioSystem>();
    if (!audio) return error = "audio is not installed in this world", nullptr;
    return audio->clip(resourcePath, error);
}

AudioClipRef AudioSystem::clip(std::string_view resourcePath, std::string& error) {
    if (const auto it = clips_.find(resourcePath); it != clips_.end()) return it->second;
    const std::string file = Resources::resourceFile(resourcePath);
    const nlohmann::json* doc = world_.resources().load(file, error);
    if (!doc) return nullptr;
    if (!doc->is_object() || !doc->contains("clip"))
        return error = file + ": expected {\"clip\": {...}}", nullptr;
    AudioClipRef clip = AudioClip::parse((*doc)["clip"], error);
    if (!clip) return error = file + ": " + error, nullptr;
    if (outputRate_ > 0) clip->samples(outputRate_);
    // Only a parsed clip is stored, so a path that failed is tried again on the next request.
    clips_.emplace(std::string(resourcePath), clip);
    return clip;
}

void AudioSystem::setOutputRate(int sampleRate) {
    if (sampleRate <= 0 || sampleRate == outputRate_) return;
    outputRate_ = sampleRate;
    for (const auto& [path, clip] : clips_)
        clip->samples(sampleRate);
}

void AudioSystem::mix(float* out, int frames, int sampleRate) {
    if (!out || frames <= 0) return;
    setOutputRate(sampleRate);
    // Sources add to the buffer, so it must start at zero.
    std::fill(out, out + frames, 0.f);
    for (AudioSource* s : world_.findComponents<AudioSource>())
        if (s->enabled()) s->mixInto(out, frames, sampleRate);
    limiter_.setRate(sampleRate);
    limiter_.process(out, frames);
}

void AudioSystem::onRender(World& world) {
    const auto& sources = sources_.entries(world, [](SceneObject& o, uint64_t, auto& found) {
        for (const auto& c : o.components())
            if (AudioSource* s = c->as<AudioSource>()) found.push_back(s);
    });
    // The collected list also holds disabled sources, so their state is tested on every call.
    for (AudioSource* s : sources)
        if (s->enabled() && s->object().activeInScene()) s->noteHeard(world.clock().frameCount);
}

void installAudio(World& world) {
    world.types().add<AudioSource>("AudioSource");
    world.addSystem<AudioSystem>(world);
}

}  // namespace tn
