#include "tools/artgen/sound_synth.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/asset_catalog.h"
#include "tools/artgen/geometry.h"
#include "tools/artgen/noise.h"

namespace artgen {
namespace {

constexpr float kRate = static_cast<float>(kSampleRate);
constexpr float kTailSeconds = 0.04f;  // every clip fades out over its last 40 ms

std::vector<float> Silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f);
}

// Attack ramp so no clip starts with a click.
float Attack(float t, float seconds) {
    return std::min(1.0f, t / seconds);
}

void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    if (loudest > 0) {
        for (float& s : samples) {
            s *= peak / loudest;
        }
    }
}

// Brings the last `seconds` down to silence along a half cosine, so a clip cut off mid-decay
// ends without a click.
void FadeTail(std::vector<float>& samples, float seconds) {
    const size_t length = std::min(samples.size(), static_cast<size_t>(seconds * kRate));
    for (size_t k = 0; k < length; ++k) {
        const float left = static_cast<float>(k) / static_cast<float>(length);  // 0 at the end
        samples[samples.size() - 1 - k] *= 0.5f - 0.5f * std::cos(kPi * left);
    }
}

// Adds a decaying tone with a few harmonics, starting at `start` seconds.
void AddBell(std::vector<float>& out, float start, float freq, float decay, float gain) {
    const size_t first = static_cast<size_t>(start * kRate);
    float phase = 0;
    for (size_t i = first; i < out.size(); ++i) {
        const float t = (i - first) / kRate;
        phase += 2 * kPi * freq / kRate;
        const float env = Attack(t, 0.002f) * std::exp(-t * decay);
        out[i] += gain * env *
                  (std::sin(phase) + 0.35f * std::sin(2 * phase) * std::exp(-t * 12) +
                   0.15f * std::sin(3 * phase) * std::exp(-t * 20));
    }
}

// Fundamental of the merge sound for a chain step: C5 upwards on a major pentatonic scale.
float MergeFrequency(int step) {
    constexpr int kSemitones[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
    constexpr int kSteps = static_cast<int>(std::size(kSemitones));
    const int index = std::clamp(step, 0, kSteps - 1);
    return 523.25f * std::pow(2.0f, kSemitones[index] / 12.0f);  // from C5 up
}

}  // namespace

std::vector<float> SynthHit() {
    std::vector<float> out = Silence(0.18f);
    float phase = 0;
    float noiseState = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = i / kRate;
        // Pitch falls quickly from 190 Hz to 70 Hz: a thump rather than a tone.
        const float freq = 70 + 120 * std::exp(-t * 30);
        phase += 2 * kPi * freq / kRate;
        const float body = std::sin(phase) * std::exp(-t * 22);
        const float white = Hash01(static_cast<int>(i), 0, 3) * 2 - 1;
        noiseState += (white - noiseState) * 0.25f;  // low-passed noise
        const float tap = noiseState * std::exp(-t * 140);
        out[i] = (body + 0.6f * tap) * Attack(t, 0.001f);
    }
    Normalise(out, 0.8f);
    FadeTail(out, kTailSeconds);
    return out;
}

std::vector<float> SynthCoin() {
    std::vector<float> out = Silence(0.42f);
    AddBell(out, 0.0f, 987.77f, 18, 0.8f);  // B5
    AddBell(out, 0.07f, 1318.5f, 7, 1.0f);  // E6
    Normalise(out, 0.7f);
    FadeTail(out, kTailSeconds);
    return out;
}

std::vector<float> SynthMerge(int step) {
    std::vector<float> out = Silence(0.32f);
    const float freq = MergeFrequency(step);
    float phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = i / kRate;
        // A quick upward slide into the note gives the pop of two bricks joining.
        const float glide = 1 - 0.12f * std::exp(-t * 60);
        phase += 2 * kPi * freq * glide / kRate;
        const float env = Attack(t, 0.003f) * std::exp(-t * 11);
        out[i] = env * (std::sin(phase) + 0.4f * std::sin(2 * phase) * std::exp(-t * 18) +
                        0.12f * std::sin(4 * phase) * std::exp(-t * 30));
    }
    Normalise(out, 0.75f);
    FadeTail(out, kTailSeconds);
    return out;
}

}  // namespace artgen
