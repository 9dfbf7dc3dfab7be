#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Scene;
class SceneObject;
class Routines;

// A reference to a started routine that stays safe to use after it fired or was dropped.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    bool IsActive() const;
    void Stop() const;

  private:
    friend class Routines;
    RoutineHandle(Routines* routines, uint64_t id) : routines_(routines), id_(id) {}
    Routines* routines_ = nullptr;
    uint64_t id_ = 0;
};

// Timed routines: a callback run after a wait, started on an owner object. A routine is dropped
// without running when its owner is destroyed or found inactive when the routine is stepped
// (starting one on an inactive owner is refused). Owners are checked at every step, so an owner
// deactivated and reactivated between two steps keeps its routines. A routine started during a
// frame is first stepped by the next frame's Update, so its time counts from the frame after its
// start. Due routines fire in the order they were started; callbacks may start and stop routines.
//
// Frames: Update runs once per frame after the tweens, RunEndOfFrame after drawing; the frame
// that a routine starts in is told apart by whether this frame's Update already ran.
class Routines {
  public:
    explicit Routines(Scene& scene);
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Fires in the first Update at which the time accumulated since the start reaches `seconds`.
    RoutineHandle WaitSeconds(SceneObject& owner, float seconds, std::function<void()> callback);
    // Fires in the next frame's Update (never in the frame that started it).
    RoutineHandle WaitFrame(SceneObject& owner, std::function<void()> callback);
    // Fires in this frame's RunEndOfFrame; started from inside it, in the next frame's.
    RoutineHandle WaitEndOfFrame(SceneObject& owner, std::function<void()> callback);

    void StopAll(const SceneObject& owner);

    void Update(float deltaTime);
    void RunEndOfFrame();

    // Routines waiting to fire.
    size_t ActiveCount() const;

  private:
    friend class RoutineHandle;
    enum class Kind { Seconds, EndOfFrame };
    struct Routine {
        uint64_t id;
        uint64_t ownerId;
        Kind kind;
        float seconds;
        float elapsed;
        uint64_t firstUpdate;  // the number of the first Update that steps it
        std::function<void()> callback;
        bool done;
    };

    RoutineHandle Start(SceneObject& owner, Kind kind, float seconds,
                        std::function<void()> callback);
    Routine* Find(uint64_t id);
    // True when the owner is gone or inactive; such a routine is dropped.
    bool OwnerLost(const Routine& routine) const;
    // Marks a routine with a lost owner done; true when the routine is done.
    bool DropIfOwnerLost(Routine& routine) const;
    // Fires the routine: marks it done first, as its callback may start or stop routines.
    void Fire(size_t index);
    void OnObjectFreed(uint64_t objectId);
    void SweepIfIdle();

    Scene& scene_;
    uint64_t nextId_ = 1;
    uint64_t updates_ = 0;
    bool updatedThisFrame_ = false;
    int busy_ = 0;
    std::vector<Routine> routines_;  // in start order
    std::shared_ptr<Routines*> self_;
};

}  // namespace engine
