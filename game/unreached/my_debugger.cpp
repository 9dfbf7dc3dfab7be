/*
 * Puts the package identifier before a message in the information log; without a current device
 * the identifier is empty and the line begins with the space.
 */
#include "game/unreached/my_debugger.h"

#include <string>

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/device/device.h"

void MyDebugger::Log(std::string_view message) {
    std::string packageId;
    if (engine::HasCurrent() && engine::Current().device != nullptr) {
        packageId = engine::Current().device->PackageIdentifier();
    }
    engine::log::Info(packageId + " " + std::string(message));
}
