#pragma once

class Utilities {
  public:
    // True when the device reaches the network through a carrier data network or a local area
    // network; false when it reports no reachability (or there is no device).
    static bool IsInternetAvailable();
};
