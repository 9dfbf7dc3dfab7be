/*
 * Checks the desktop services around the SDL backend: choosing a font face, decoding UTF-8,
 * answering device queries, reporting a missing display and playing sound clips. Several tests
 * call one function and compare its result; others steer SDL through environment variables, which
 * belong to the whole process, so tests that force an unusable setting copy the old value first
 * and put it back. Log captures are opened before the calls they watch, because the tests also
 * check how often a failure is reported.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/backend/sdl/font_face.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/backend/sdl/sdl_device.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_path.h"

namespace engine {
namespace {

TEST(FontFace, HangulPicksKoreanElseTheLanguagesChinese) {
    struct Case {
        const char* text;
        const char* language;
        sdl::FontFace face;
    };
    // Hangul decides first, whatever the language: Korean text under zh-Hant still gets the Korean
    // face. Without Hangul, zh-Hant and zh-TW give Traditional and the other tags here give
    // Simplified.
    const Case cases[] = {
        {"Score 12", "en", sdl::FontFace::SimplifiedChinese},
        {"分数", "zh-Hans", sdl::FontFace::SimplifiedChinese},
        {"分數", "zh-Hant", sdl::FontFace::TraditionalChinese},
        {"Score", "zh-TW", sdl::FontFace::TraditionalChinese},
        {"점수 12", "zh-Hant", sdl::FontFace::Korean},
        {"ㄱ", "en", sdl::FontFace::Korean},  // a compatibility jamo
        {"", "ko", sdl::FontFace::SimplifiedChinese},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sdl::FontFaceForText(c.text, c.language), c.face) << c.text << " " << c.language;
    }
}

TEST(FontFace, DecodesUtf8AndReplacesBrokenBytes) {
    // Sequences of one, two, three and four bytes in a row; E4 B8 AD, for example, carries the
    // bits of U+4E2D.
    EXPECT_EQ(sdl::DecodeUtf8("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"),
              (std::vector<char32_t>{'a', 0xE9, 0x4E2D, 0x1F600}));
    // A three-byte sequence cut after two bytes gives one U+FFFD for each stray byte, not one for
    // the whole sequence.
    EXPECT_EQ(sdl::DecodeUtf8("\xE4\xB8"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));
    EXPECT_EQ(sdl::DecodeUtf8("\xFFz"), (std::vector<char32_t>{0xFFFD, 'z'}));
}

TEST(DesktopDevice, LanguageTagsFromLocales) {
    EXPECT_EQ(LanguageTagFromLocale("en", "US"), "en-US");
    EXPECT_EQ(LanguageTagFromLocale("ko", ""), "ko");
    EXPECT_EQ(LanguageTagFromLocale("zh", "CN"), "zh-Hans");
    EXPECT_EQ(LanguageTagFromLocale("zh", "SG"), "zh-Hans");
    EXPECT_EQ(LanguageTagFromLocale("zh", "TW"), "zh-Hant");
    EXPECT_EQ(LanguageTagFromLocale("zh", "HK"), "zh-Hant");
    EXPECT_EQ(LanguageTagFromLocale("zh", ""), "zh");
}

TEST(DesktopDevice, OverrideAndBuildSettingsAnswerQueries) {
    SdlDevice device({"com.example.puzzle", "zh-Hant"});
    EXPECT_EQ(device.SystemLanguage(), "zh-Hant");
    EXPECT_EQ(device.PackageIdentifier(), "com.example.puzzle");
    EXPECT_EQ(device.PlatformName(), SDL_GetPlatform());
}

TEST(DesktopDevice, OpensOnlyWebAddresses) {
    SdlDevice device({"com.example.puzzle", ""});
    testing_support::LogCapture log;
    EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(device.OpenUrl("javascript:alert(1)"));
    EXPECT_EQ(log.At(log::Level::Error).size(), 2u);
}

TEST(DesktopDevice, ClipboardHoldsTheText) {
    std::string error;
    SdlBackendOptions options;
    options.offscreen = true;
    // SDL's clipboard calls need the video subsystem, so a backend must be alive before the text
    // is copied and read back.
    auto backend = SdlBackend::Create(options, error);
    ASSERT_NE(backend, nullptr) << error;
    SdlDevice device({"com.example.puzzle", ""});
    EXPECT_TRUE(device.CopyText("Score 4096"));
    // SDL hands over a copy that the caller must release with SDL_free.
    char* text = SDL_GetClipboardText();
    EXPECT_STREQ(text, "Score 4096");
    SDL_free(text);
}

TEST(NoDisplay, OffscreenNeedsNoDisplay) {
    EXPECT_EQ(NoDisplayMessage(true), std::nullopt);
}

TEST(NoDisplay, MessageNamesTheOffscreenOption) {
    // X11 without a DISPLAY cannot open a window.
    const char* previousDriver = std::getenv("SDL_VIDEODRIVER");
    const char* previousDisplay = std::getenv("DISPLAY");
    // Copied into strings because setenv and unsetenv may invalidate what getenv returned; later
    // the old pointers are only tested for null.
    const std::string driver = previousDriver ? previousDriver : "";
    const std::string display = previousDisplay ? previousDisplay : "";
    setenv("SDL_VIDEODRIVER", "x11", 1);
    unsetenv("DISPLAY");
    const auto message = NoDisplayMessage(false);
    // The environment is restored before the assertions, since a failed ASSERT returns at once and
    // would leave later tests on x11 without a display.
    previousDriver ? setenv("SDL_VIDEODRIVER", driver.c_str(), 1) : unsetenv("SDL_VIDEODRIVER");
    if (previousDisplay)
        setenv("DISPLAY", display.c_str(), 1);
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("--offscreen"), std::string::npos) << *message;
}

// A short 16-bit mono WAV file of silence.
void WriteWav(const std::filesystem::path& path) {
    // 800 samples at 8000 a second last 0.1 s and take 1600 bytes.
    const uint32_t samples = 800, rate = 8000, dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts everything after its own first 8 bytes: 36 bytes of header plus 1600 of
    // data gives 1636.
    out.write("RIFF", 4), u32(36 + dataBytes), out.write("WAVEfmt ", 8);
    // The 16-byte format block: PCM, one channel, 8000 samples and 16000 bytes a second, 2 bytes
    // per sample frame, 16 bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4), u32(dataBytes);
    const std::vector<char> silence(dataBytes, 0);
    out.write(silence.data(), dataBytes);
}

TEST(DesktopAudio, PlaysResolvedClipsFromTheCacheAndLogsMissingOnesOnce) {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const testing_support::TempPath land("land.wav");
    WriteWav(land.Path());
    int resolved = 0;
    testing_support::LogCapture log;
    // The resolver has three outcomes: a path that exists, a path with no file behind it, and no
    // path at all. It counts its calls, so a clip served from the cache shows as no increase.
    SdlAudio audio([&](std::string_view clip) -> std::optional<std::string> {
        ++resolved;
        if (clip == "Sounds/land")
            return land.String();
        if (clip == "Sounds/broken")
            return land.String() + ".missing";
        return std::nullopt;
    });
    ASSERT_TRUE(audio.HasDevice());
    audio.PlayOneShot("Sounds/land");
    audio.PlayOneShot("Sounds/land", 0.5f);
    EXPECT_EQ(audio.CachedClipCount(), 1u);
    EXPECT_EQ(resolved, 1);
    EXPECT_TRUE(log.At(log::Level::Error).empty());

    audio.PlayOneShot("Sounds/missing");
    audio.PlayOneShot("Sounds/missing");
    audio.PlayOneShot("Sounds/broken");
    // Three plays give two errors: the repeated missing clip is reported once, and the broken one
    // once.
    EXPECT_EQ(log.At(log::Level::Error).size(), 2u);
    EXPECT_TRUE(log.Has(log::Level::Error, "Sounds/missing"));
    EXPECT_EQ(audio.CachedClipCount(), 1u);
}

TEST(DesktopAudio, WithoutADeviceStaysSilentAfterOneMessage) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing_support::LogCapture log;
    {
        // The inner scope destroys the audio object before the log is counted, so anything it logs
        // while shutting down would count too.
        SdlAudio audio([](std::string_view) { return std::optional<std::string>("x.wav"); });
        EXPECT_FALSE(audio.HasDevice());
        audio.PlayOneShot("Sounds/land");
        audio.PlayOneShot("Sounds/land");
        EXPECT_EQ(audio.CachedClipCount(), 0u);
    }
    previous ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace engine
