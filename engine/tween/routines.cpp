/*
 * Keeps callbacks that wait for a time or for the end of a frame in one list, in start order, and
 * runs them from Update or RunEndOfFrame. Removal takes two phases: stopping, firing or losing the
 * owner only sets `done`, and SweepIfIdle erases the entry once no pass over the list is running.
 * Within a frame Update must come before RunEndOfFrame, as the two maintain the flag from which
 * Start works out a routine's first Update.
 */
#include "engine/tween/routines.h"

#include <algorithm>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/time_epsilon.h"

namespace engine {

bool RoutineHandle::IsActive() const {
    return routines_ != nullptr && routines_->Find(id_) != nullptr;
}

void RoutineHandle::Stop() const {
    if (routines_ == nullptr)
        return;
    if (auto* routine = routines_->Find(id_))
        routine->done = true;
    routines_->SweepIfIdle();
}

Routines::Routines(Scene& scene) : scene_(scene), self_(std::make_shared<Routines*>(this)) {
    // The listener holds only a weak pointer to `self_`, so a notice that arrives after this
    // object is destroyed finds it expired and does nothing.
    scene_.AddDestroyListener([weak = std::weak_ptr<Routines*>(self_)](uint64_t id) {
        if (auto self = weak.lock())
            (*self)->OnObjectFreed(id);
    });
}

Routines::~Routines() = default;

RoutineHandle Routines::WaitSeconds(SceneObject& owner, float seconds,
                                    std::function<void()> callback) {
    return Start(owner, Kind::Seconds, std::max(seconds, 0.0f), std::move(callback));
}

RoutineHandle Routines::WaitFrame(SceneObject& owner, std::function<void()> callback) {
    // With 0 seconds to wait, the first Update that steps the routine fires it, even when
    // deltaTime is 0.
    return Start(owner, Kind::Seconds, 0, std::move(callback));
}

RoutineHandle Routines::WaitEndOfFrame(SceneObject& owner, std::function<void()> callback) {
    return Start(owner, Kind::EndOfFrame, 0, std::move(callback));
}

// With 5 Updates counted, a start after this frame's Update gives firstUpdate 6; a start before it
// gives 7, because number 6 still belongs to the starting frame. On refusal the empty handle
// reports inactive.
RoutineHandle Routines::Start(SceneObject& owner, Kind kind, float seconds,
                              std::function<void()> callback) {
    if (scene_.FindById(owner.Id()) == nullptr || !owner.ActiveInHierarchy()) {
        log::Warn("routines: '" + owner.Name() +
                  "' is inactive or destroyed; the routine is not started");
        return {};
    }
    // Started before this frame's Update: that Update belongs to the starting frame, skip it.
    const uint64_t firstUpdate = updates_ + (updatedThisFrame_ ? 1 : 2);
    const uint64_t id = nextId_++;
    routines_.push_back(
        {id, owner.Id(), kind, seconds, 0, firstUpdate, std::move(callback), false});
    return {this, id};
}

// A routine that is done but not yet swept, or whose owner is lost right now, counts as not found.
Routines::Routine* Routines::Find(uint64_t id) {
    for (auto& routine : routines_) {
        if (routine.id == id)
            return routine.done || OwnerLost(routine) ? nullptr : &routine;
    }
    return nullptr;
}

bool Routines::OwnerLost(const Routine& routine) const {
    const SceneObject* owner = scene_.FindById(routine.ownerId);
    return owner == nullptr || !owner->ActiveInHierarchy();
}

bool Routines::DropIfOwnerLost(Routine& routine) const {
    if (!routine.done && OwnerLost(routine))
        routine.done = true;
    return routine.done;
}

void Routines::Fire(size_t index) {
    // The callback is moved to a local because it may start routines, and growing the vector would
    // relocate the function while it runs.
    auto callback = std::move(routines_[index].callback);
    routines_[index].done = true;
    if (callback)
        callback();
}

void Routines::StopAll(const SceneObject& owner) {
    for (auto& routine : routines_) {
        if (routine.ownerId == owner.Id())
            routine.done = true;
    }
    SweepIfIdle();
}

void Routines::Update(float deltaTime) {
    ++updates_;
    updatedThisFrame_ = true;
    ++busy_;
    // Index loop: callbacks may start routines, which land at the end and wait for a later frame.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        Routine& routine = routines_[i];
        // This comes before the kind check, so an end-of-frame routine is also dropped here if its
        // owner is lost.
        if (DropIfOwnerLost(routine))
            continue;
        if (routine.kind != Kind::Seconds || routine.firstUpdate > updates_)
            continue;
        routine.elapsed += std::max(deltaTime, 0.0f);
        if (routine.elapsed >= routine.seconds - kTimeEpsilon)
            Fire(i);
    }
    --busy_;
    SweepIfIdle();
}

void Routines::RunEndOfFrame() {
    ++busy_;
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        Routine& routine = routines_[i];
        if (DropIfOwnerLost(routine) || routine.kind != Kind::EndOfFrame)
            continue;
        Fire(i);
    }
    --busy_;
    // Cleared only after the callbacks, so a timed routine started by one of them is first stepped
    // by the very next Update.
    updatedThisFrame_ = false;
    SweepIfIdle();
}

size_t Routines::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(),
                      [&](const auto& r) { return !r.done && !OwnerLost(r); }));
}

void Routines::OnObjectFreed(uint64_t objectId) {
    for (auto& routine : routines_) {
        if (routine.ownerId == objectId)
            routine.done = true;
    }
    SweepIfIdle();
}

// Erasing during a pass would shift the indexes and leave the loops' saved `count` too large.
void Routines::SweepIfIdle() {
    if (busy_ > 0)
        return;
    std::erase_if(routines_, [](const Routine& r) { return r.done; });
}

}  // namespace engine
