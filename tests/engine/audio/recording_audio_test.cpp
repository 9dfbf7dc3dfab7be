#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"

namespace engine {
namespace {

// A long headless run plays clips for hours: what the recorder keeps must not grow with them.
TEST(RecordingAudio, KeepsTheLastClipsInOrderAndCountsEveryClip) {
    RecordingAudio audio;
    const long plays = 100000;
    for (long i = 0; i < plays; ++i)
        audio.PlayOneShot(i % 2 == 0 ? "hit" : "merge" + std::to_string(i % 7), 1.0f);
    EXPECT_EQ(audio.played.size(), RecordingAudio::kKeptClips);
    EXPECT_EQ(audio.played.back(), "merge" + std::to_string((plays - 1) % 7));
    EXPECT_EQ(audio.played[audio.played.size() - 2], "hit");
    EXPECT_EQ(audio.counts.at("hit"), plays / 2);
    EXPECT_EQ(audio.counts.size(), 8u);
}

TEST(RecordingAudio, AShortRunKeepsEveryClip) {
    RecordingAudio audio;
    audio.PlayOneShot("hit", 1.0f);
    audio.PlayOneShot("coin", 1.0f);
    EXPECT_EQ(audio.played, (std::vector<std::string>{"hit", "coin"}));
}

}  // namespace
}  // namespace engine
