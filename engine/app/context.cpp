/*
 * Keeps one process-wide pointer to the current context. SetCurrent hands back the pointer it
 * replaces, so nested users can restore it when they finish.
 */
#include "engine/app/context.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
Context* g_current = nullptr;
}

Context& Current() {
    if (g_current == nullptr) {
        std::fputs("engine::Current() called with no context installed\n", stderr);
        std::abort();
    }
    return *g_current;
}

bool HasCurrent() {
    return g_current != nullptr;
}

Context* SetCurrent(Context* context) {
    Context* previous = g_current;
    g_current = context;
    return previous;
}

}  // namespace engine
