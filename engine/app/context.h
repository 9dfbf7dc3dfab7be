#pragma once

#include <string>

namespace engine {

class Scene;
class TweenRunner;
class Routines;
class Input;
class Random;
class SettingsStore;
class Assets;
class Device;
class Audio;
class ScreenCapture;
class FrameClock;
class Lifecycle;
class MainThreadQueue;
class FileWriter;
class WorkThread;
class HttpClient;

// The services of the running app, reached by game code the way a plain-functions UI library
// reaches its context: one current context, set by whoever runs the frame loop (the app or a
// test fixture). Pointers are non-owning; a service that a run does not have is null.
struct Context {
    Scene* scene = nullptr;
    TweenRunner* tweens = nullptr;
    Routines* routines = nullptr;
    Input* input = nullptr;
    Random* random = nullptr;
    SettingsStore* store = nullptr;
    Assets* assets = nullptr;
    Device* device = nullptr;
    Audio* audio = nullptr;
    ScreenCapture* capture = nullptr;
    FrameClock* clock = nullptr;
    Lifecycle* lifecycle = nullptr;
    MainThreadQueue* mainThread = nullptr;
    FileWriter* fileWriter = nullptr;  // writes files off the frame thread
    // Runs long computations off the frame thread; null where there are no threads (the page),
    // where such work is done in slices of frames instead.
    WorkThread* worker = nullptr;
    // The network, when the run has one; the app polls it every frame, so its completions run
    // on the frame loop and a request never holds a frame up.
    HttpClient* http = nullptr;
    // The app's private folder for the files it writes (the game-over screenshot); empty when
    // the run keeps no files.
    std::string dataDirectory;
};

// The current context. Calling it with none set is a programming error and aborts with a message.
Context& Current();
bool HasCurrent();
// Installs `context` as current (null clears it); returns the previous one.
Context* SetCurrent(Context* context);

}  // namespace engine
