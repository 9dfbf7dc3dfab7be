#pragma once

#include <string>

// The address of this app's page in the app store: the store's details-page address (a build
// setting) followed by the app's package identifier. Empty (logged) when no device answers.
std::string StorePageAddress();
