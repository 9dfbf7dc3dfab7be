#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/render/draw_list.h"

namespace engine::render {

// The pictures of the last two simulation steps, and the picture of any moment between them:
// a display faster than the simulation shows each frame where the scene was at that moment
// instead of holding every step for several frames.
//
// A frame between the steps is the list of the nearer step, with every item that both lists
// draw the same way (same id and kind; the same sprite and part of it, the same text) placed,
// turned, scaled and coloured between its two states. Everything else is drawn as the nearer
// step has it, unblended: an item that appears or goes (it shows or leaves at the midpoint), a
// changed picture or text, and an item that jumped further than a jump (a brick sent back to
// its pool, a panel switched) or turned more than a quarter turn in one step.
class StepPictures {
  public:
    // Longest move in one step that is still motion, as a share of the canvas's longer side
    // (400 units of 1136; a shot brick, the fastest mover, covers up to 250 in a step);
    // anything further is a jump and is not blended.
    static constexpr float kJumpShare = 0.35f;
    // A moment this close to a step (rounding in the frame times) shows that step.
    static constexpr float kEndSlack = 1e-4f;

    // The list to build the newest step's picture into; the picture before it becomes the
    // older one, and the one before that is dropped.
    DrawList& NextStep();
    // Nothing is known of the steps drawn so far (no picture was built for some steps): the
    // next picture is shown alone.
    void Forget() { count_ = 0; }
    bool HasNewest() const { return count_ > 0; }

    // The picture `t` (0..1) of the way from the older step to the newest, or the newest alone
    // when there is no older one. At t = 0 and t = 1 (and within kEndSlack of them) it is
    // exactly that step's list. Valid until the next call.
    const DrawList& At(float t);

  private:
    const DrawList& Older() const { return lists_[1 - newest_]; }
    const DrawList& Newest() const { return lists_[newest_]; }
    // Where each id sits in `list`'s order.
    void Index(const DrawList& list);
    // The item of `other` drawn by the same part as `base`'s item at `position`, if any.
    const DrawItem* Counterpart(const DrawList& base, size_t position, const DrawList& other);

    struct IdHash {
        size_t operator()(const ItemId& id) const {
            return std::hash<uint64_t>()(id.object * 0x9E3779B97F4A7C15ull ^
                                         (uint64_t{id.component} << 32 | id.serial));
        }
    };

    DrawList lists_[2];
    int newest_ = 0;
    int count_ = 0;             // lists held: 0, 1 or 2
    std::optional<bool> same_;  // whether the two lists are equal, once asked after a step
    DrawList blended_;
    std::unordered_map<ItemId, uint32_t, IdHash> positions_;  // of the list indexed
    const DrawList* indexed_ = nullptr;
};

}  // namespace engine::render
