/*
 * Joins the build's store address to the identifier reported by the current device.
 */
#include "game/share/StorePage.h"

#include "engine/app/context.h"
#include "engine/base/log.h"
#include "engine/device/device.h"

#ifndef TUMBLORAX_STORE_DETAILS_URL
#error "TUMBLORAX_STORE_DETAILS_URL (the store's details-page address) comes from the build"
#endif

std::string StorePageAddress() {
    if (!engine::HasCurrent() || engine::Current().device == nullptr) {
        engine::log::Error("StorePageAddress: no device to give the package identifier");
        return {};
    }
    // Nothing is inserted between the two parts, so the build setting must end exactly where the
    // identifier begins.
    return TUMBLORAX_STORE_DETAILS_URL + engine::Current().device->PackageIdentifier();
}
