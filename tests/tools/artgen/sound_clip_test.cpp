// Generated sound clips: well-formed 16-bit mono WAV files, audible, merges rising in pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/tools/artgen/generated_assets.h"
#include "tools/artgen/asset_catalog.h"

namespace artgen::test {
namespace {

namespace fs = std::filesystem;

struct Clip {
    std::vector<float> samples;  // -1..1
};

// Little-endian: the bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100. Going through uint8_t
// first keeps bytes of 0x80 and above from being sign-extended over the higher bits.
uint32_t U32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
           uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t U16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

// Reads a clip, checking every header field of a plain 16-bit mono PCM file.
Clip ReadClip(std::string_view name) {
    const fs::path path = GeneratedAssets() / kSoundRoot / (std::string(name) + ".wav");
    std::ifstream in(path, std::ios::binary);
    const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Clip clip;
    EXPECT_GE(b.size(), 44u) << path;
    // EXPECT_GE records a failure but does not stop, so this return keeps the header reads inside
    // the string. The caller then gets a clip without samples.
    if (b.size() < 44) {
        return clip;
    }
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes, while the data size further
    // down leaves out the whole 44-byte header. For 1000 samples the file has 2044 bytes and the
    // fields hold 2036 and 2000.
    EXPECT_EQ(U32(b, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 4), "WAVE");
    EXPECT_EQ(b.substr(12, 4), "fmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1u) << "PCM";
    EXPECT_EQ(U16(b, 22), 1u) << "mono";
    EXPECT_EQ(U32(b, 24), 44100u);
    EXPECT_EQ(U32(b, 28), 44100u * 2);
    EXPECT_EQ(U16(b, 32), 2u);
    EXPECT_EQ(U16(b, 34), 16u);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(U32(b, 40), b.size() - 44);
    for (size_t at = 44; at + 1 < b.size(); at += 2) {
        // The cast to int16_t restores the sign: 0x8000 becomes -32768 and so -1.0, while 0x7FFF
        // ends just below 1.
        clip.samples.push_back(static_cast<int16_t>(U16(b, at)) / 32768.0f);
    }
    return clip;
}

// Fundamental frequency by autocorrelation over a window: the shortest lag whose correlation
// comes close to the best one (longer lags repeat the period).
float EstimatePitch(const std::vector<float>& s, size_t start, size_t length) {
    // The lags limit the search to about 80 to 3000 Hz. At 44100 samples a second they run from 14
    // to 551.
    const int minLag = kSampleRate / 3000;
    const int maxLag = kSampleRate / 80;
    std::vector<double> corr(maxLag + 1, 0.0);
    double best = 0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        for (size_t i = start; i < start + length && i + lag < s.size(); ++i) {
            corr[lag] += double(s[i]) * s[i + lag];
        }
        best = std::max(best, corr[lag]);
    }
    for (int lag = minLag + 1; lag < maxLag; ++lag) {
        // A tone with a period of 100 samples also peaks at 200 and 300, sometimes slightly
        // higher. Taking the first local peak within 90 % of the best returns the period itself,
        // not a multiple that would read as a lower pitch.
        if (corr[lag] >= 0.9 * best && corr[lag] >= corr[lag - 1] && corr[lag] >= corr[lag + 1]) {
            // Parabolic interpolation around the peak for sub-sample accuracy.
            const double a = corr[lag - 1], b = corr[lag], c = corr[lag + 1];
            // Moves the peak towards the higher neighbour, by at most half a sample. With a = 6, b
            // = 10 and c = 8 the shift is -2 / -12, about 0.17, so lag 100 becomes 100.17.
            const double shift = (a - c) / (2 * (a - 2 * b + c));
            return static_cast<float>(kSampleRate / (lag + shift));
        }
    }
    // No peak was found; the 200 Hz minimum in the merge test turns this into a failure.
    return 0;
}

std::vector<std::string> AllClips() {
    std::vector<std::string> names{std::string(kHitClip), std::string(kCoinClip)};
    for (int i = 0; i < kMergeClipCount; ++i) {
        names.push_back(std::string(kMergeClipPrefix) + std::to_string(i));
    }
    return names;
}

TEST(SoundClips, AreShortAudibleUnclippedPcm) {
    for (const std::string& name : AllClips()) {
        SCOPED_TRACE(name);
        const Clip clip = ReadClip(name);
        ASSERT_FALSE(clip.samples.empty());
        const float seconds = clip.samples.size() / float(kSampleRate);
        EXPECT_GT(seconds, 0.05f);
        EXPECT_LT(seconds, 1.0f);
        double energy = 0;
        float peak = 0;
        for (float v : clip.samples) {
            energy += double(v) * v;
            peak = std::max(peak, std::abs(v));
        }
        // Root mean square, so the loudness of the whole clip counts; one loud peak in a nearly
        // silent clip would not be enough.
        EXPECT_GT(std::sqrt(energy / clip.samples.size()), 0.05) << "too quiet";
        EXPECT_LT(peak, 0.99f) << "clipped";
        EXPECT_LT(std::abs(clip.samples.front()), 0.01f) << "starts with a click";
        // A tail cut off mid-decay clicks: the last 10 ms are all but silent.
        float tail = 0;
        for (size_t i = clip.samples.size() - kSampleRate / 100; i < clip.samples.size(); ++i) {
            tail = std::max(tail, std::abs(clip.samples[i]));
        }
        EXPECT_LT(tail, 0.01f) << "ends with a click";
    }
}

TEST(SoundClips, MergeSoundsRiseStepByStep) {
    // Starting from 0 leaves the first clip bound only by the 200 Hz minimum.
    float previous = 0;
    for (int step = 0; step < kMergeClipCount; ++step) {
        const Clip clip = ReadClip(std::string(kMergeClipPrefix) + std::to_string(step));
        // The window starts 30 ms in, past the onset of the sound, and spans 2048 samples, about
        // 46 ms at 44100 Hz.
        const float pitch = EstimatePitch(clip.samples, kSampleRate * 3 / 100, 2048);
        SCOPED_TRACE("merge " + std::to_string(step) + " at " + std::to_string(pitch) + " Hz");
        EXPECT_GT(pitch, 200.0f);
        // At least a whole tone above the one before.
        EXPECT_GT(pitch, previous * 1.1f);
        previous = pitch;
    }
}

}  // namespace
}  // namespace artgen::test
