/*
 * Names the screenshot's file in the data directory, waits for its pending write and deletes it.
 */
#include "game/share/ScreenshotFile.h"

#include <filesystem>
#include <system_error>

#include "engine/app/context.h"
#include "engine/app/file_writer.h"

std::string ScreenshotFilePath() {
    if (!engine::HasCurrent() || engine::Current().dataDirectory.empty())
        return {};
    return engine::Current().dataDirectory + kScreenshotFileName;
}

void WaitForScreenshotFile() {
    if (engine::HasCurrent() && engine::Current().fileWriter != nullptr)
        engine::Current().fileWriter->Finish();
}

void RemoveScreenshotFile() {
    // A write still under way could bring the file back after the removal, so it is finished
    // first.
    WaitForScreenshotFile();
    const std::string path = ScreenshotFilePath();
    std::error_code ignored;  // nothing to remove, or a folder that cannot be written at all
    if (!path.empty())
        std::filesystem::remove(path, ignored);
}
