/*
 * Follows a game-over screenshot from the request to the file, using the fixture's board camera in
 * place of a real screen. CaptureScreenshot only registers the request; the frame run afterwards
 * reads the picture, publishes it as WinTexture and runs the callback, while the PNG is written on
 * another thread. The tests cover successive rounds, nested requests and a table of faults.
 * Whatever goes wrong, the callback must run exactly once and no earlier round's picture may
 * remain.
 */
#include <fstream>

#include "tests/game/share/share_fixture.h"

namespace {

using engine::log::Level;

class ScreenshotTest : public ShareTest {};

TEST_F(ScreenshotTest, CapturesTheFrameAsDrawnAtTheEndOfTheFrameThenCallsBackOnce) {
    int calls = 0;
    config->CaptureScreenshot([&] { ++calls; });
    // Nothing happens inside the call: the board may still change before this frame is drawn.
    EXPECT_EQ(camera.reads, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(config->WinTexture(), nullptr);
    EXPECT_FALSE(ScreenshotExists());
    // The board changes after the request, so the picture must show this second colour.
    ShowBoard(kSecondBoard);

    RunFrames();
    EXPECT_EQ(camera.reads, 1);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(config->WinTexture(), nullptr);
    EXPECT_EQ(config->WinTexture()->rgba, BoardCamera::Pixels(kSecondBoard));
    EXPECT_EQ(ScreenshotPath(), dataDir.string() + "/Tumblorax-GameOver-Screen.png");
    EXPECT_EQ(ScreenshotBytes(), BoardCamera::Png(kSecondBoard));
    // The stored callback is released once it has run, and with it whatever the lambda captured.
    EXPECT_EQ(config->m_CallBack, nullptr);

    // Further frames must neither read the screen again nor repeat the callback.
    RunFrames(3);
    EXPECT_EQ(camera.reads, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.At(Level::Error).empty());
}

TEST_F(ScreenshotTest, TwoRoundsInARowLeaveTheSecondBoard) {
    std::vector<std::string> calls;
    config->CaptureScreenshot([&] { calls.push_back("first round"); });
    RunFrames();
    ASSERT_EQ(ScreenshotBytes(), BoardCamera::Png(kFirstBoard));

    ShowBoard(kSecondBoard);
    RunFrames(10);  // the second round is played
    config->CaptureScreenshot([&] { calls.push_back("second round"); });
    RunFrames();
    EXPECT_EQ(ScreenshotBytes(), BoardCamera::Png(kSecondBoard));
    EXPECT_EQ(config->WinTexture()->rgba, BoardCamera::Pixels(kSecondBoard));
    EXPECT_EQ(calls, (std::vector<std::string>{"first round", "second round"}));
}

TEST_F(ScreenshotTest, CaptureWithoutACallbackRunsNothingAfterwards) {
    int calls = 0;
    config->CaptureScreenshot([&] { ++calls; });
    RunFrames();
    // This request brings no callback. A leftover from the first one would raise calls to 2,
    // although the picture itself is still taken.
    config->MyCaptureScreenshot();
    ShowBoard(kSecondBoard);
    RunFrames();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(camera.reads, 2);
    EXPECT_EQ(ScreenshotBytes(), BoardCamera::Png(kSecondBoard));
}

TEST_F(ScreenshotTest, CallbackThatStartsTheNextCaptureKeepsItsOwnCallback) {
    std::vector<int> calls;
    config->CaptureScreenshot([&] {
        calls.push_back(1);
        ShowBoard(kSecondBoard);
        // The inner request arrives while the first callback is running. If the manager cleared
        // its stored callback only after the call, this new one would be lost. It has to wait for
        // the next frame, hence {1} and then {1, 2}.
        config->CaptureScreenshot([&] { calls.push_back(2); });
    });
    RunFrames();
    EXPECT_EQ(calls, std::vector<int>{1});
    RunFrames();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(ScreenshotBytes(), BoardCamera::Png(kSecondBoard));
}

// A capture that cannot be kept is logged, and its callback still runs once, at the end of
// the frame. No file is left that could pass for this round's picture.
enum class Fault { MissingFolder, FolderIsAFile, UnreadableFrame, NoCapture, NoDataDirectory };

struct FaultCase {
    const char* name;
    Fault fault;
    bool keepsPicture;  // the game-over panel still gets this round's picture
    Level level;
    // Text that must appear in the log at the given level.
    const char* logged;
};

// Reading the frame and saving the file are separate steps, so a fault in the folder costs only
// the file, while a fault in the capture costs the picture too. Having no data directory is logged
// as Info, not as an error.
const FaultCase kFaults[] = {
    {"MissingFolder", Fault::MissingFolder, true, Level::Error, "was not written"},
    {"FolderIsAFile", Fault::FolderIsAFile, true, Level::Error, "was not written"},
    {"UnreadableFrame", Fault::UnreadableFrame, false, Level::Error, "test frame unreadable"},
    {"NoCapture", Fault::NoCapture, false, Level::Error, "no screen capture"},
    {"NoDataDirectory", Fault::NoDataDirectory, true, Level::Info, "keeps no files"},
};

class ScreenshotFaults : public ShareTest, public ::testing::WithParamInterface<FaultCase> {
  protected:
    // Applied after one good capture, so each fault meets a manager that already holds a picture
    // and a file.
    void Break(Fault fault) {
        engine::Context& services = app().Services();
        switch (fault) {
            case Fault::MissingFolder:
                services.dataDirectory = (dataDir / "missing").string();
                break;
            case Fault::FolderIsAFile:
                // The temporary stream closes at the end of this statement, so the file exists
                // before it is used as a folder. No path beneath a regular file can be opened.
                std::ofstream(dataDir / "file") << "not a folder";
                services.dataDirectory = (dataDir / "file").string();
                break;
            case Fault::UnreadableFrame:
                camera.unreadable = true;
                break;
            case Fault::NoCapture:
                services.capture = nullptr;
                break;
            case Fault::NoDataDirectory:
                services.dataDirectory.clear();
                break;
        }
    }
};

TEST_P(ScreenshotFaults, AreLoggedAndTheCallbackStillRunsOnce) {
    const FaultCase& c = GetParam();
    config->CaptureScreenshot([] {});
    RunFrames();  // an earlier round's picture
    ASSERT_TRUE(ScreenshotExists());

    Break(c.fault);
    ShowBoard(kSecondBoard);
    int calls = 0;
    config->CaptureScreenshot([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    RunFrames();
    EXPECT_EQ(calls, 1);
    RunFrames();
    EXPECT_EQ(calls, 1);

    // Saving happens on another thread, so its log line may not be there until the write has
    // finished.
    WaitForScreenshotFile();
    EXPECT_TRUE(log.Has(c.level, c.logged));
    if (c.keepsPicture) {
        ASSERT_NE(config->WinTexture(), nullptr);
        EXPECT_EQ(config->WinTexture()->rgba, BoardCamera::Pixels(kSecondBoard));
    } else {
        // Null rather than the first round's picture, which would otherwise pass for this one.
        EXPECT_EQ(config->WinTexture(), nullptr);
    }
    // For the two capture faults the path is unchanged, so this shows that the first round's file
    // was deleted.
    EXPECT_FALSE(std::filesystem::is_regular_file(ScreenshotPath()));
}

// The name field becomes the suffix of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Share, ScreenshotFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ScreenshotTest, ManagerThatCannotWaitForTheFrameEndCallsBackAtOnce) {
    config->CaptureScreenshot([] {});
    RunFrames();
    // With its object inactive, the manager cannot wait for the frame to end. It calls back inside
    // the request itself, and the earlier picture and file are gone all the same.
    config->Owner().SetActive(false);
    int calls = 0;
    config->CaptureScreenshot([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Has(Level::Error, "cannot wait for the end of the frame"));
    EXPECT_EQ(config->WinTexture(), nullptr);
    EXPECT_FALSE(ScreenshotExists());
    RunFrames();
    EXPECT_EQ(calls, 1);
}

}  // namespace
