#pragma once

#include <string_view>

// Tags information messages with the app's package identifier.
class MyDebugger {
  public:
    // Writes "<package id> <message>" to the platform's information log.
    static void Log(std::string_view message);
};
