/*
 * Turns the device's reachability value into a yes or no, with a missing device logged and counted
 * as offline.
 */
#include "game/core/utilities.h"

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/device/device.h"

bool Utilities::IsInternetAvailable() {
    if (!engine::HasCurrent() || engine::Current().device == nullptr) {
        engine::log::Error("Utilities.IsInternetAvailable: no device");
        return false;
    }
    switch (engine::Current().device->Reachability()) {
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return true;
        case engine::NetworkReachability::NotReachable:
            return false;
    }
    // Reached only with a value that none of the cases names; it counts as offline too.
    return false;
}
