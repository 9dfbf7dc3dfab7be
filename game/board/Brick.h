#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "game/round/RoundSetup.h"

namespace engine {
class Image;
}

// One numbered brick of the board: its cell, its value and its own slides and pulses. The
// brick's object is a child of the brick factory, which sits at the origin of the moving board
// content.
class Brick : public engine::Copyable<Brick> {
  public:
    int m_Array = 0;
    int m_Index = 0;
    // A power of two from 2 up, or -1 for a brick that went over the board's value limit.
    int m_Number = 0;
    engine::Image* m_Image = nullptr;
    // True while one of the brick's own movement or scale tweens runs.
    bool m_Tween = false;
    // True once the brick has slid into a merge partner; the next merge pass removes it.
    bool m_Destory = false;
    // Pending merge count: the next refresh multiplies the value by 2 to this power.
    int m_Count = 0;
    // Seconds of the brick's own slides and of the merge pulse.
    float m_Time = 0.5f;

    void OnCopied(const engine::CopyMap& map) override;

    // The count of moving bricks this brick adds to while one of its tweens runs: the board's,
    // while the brick is in a column; null once it has left the board. Not owned.
    void CountMovingIn(int* movingBricks);

    void Init(int array, int index, int number, int maxvalue);
    void RefreshNumber(int number, int maxvalue);
    // Applies the pending merge count.
    void RefreshNumber(int maxvalue);
    void UpdateSize();
    // The side bricks are drawn at in the skin in use.
    static float Side();

    // Slides by `dir` cells over `time` seconds; marks the brick for removal when it arrives
    // if `destory`.
    void MoveDir(engine::Vec3 dir, float time, bool destory);
    // Slides to the cell of (m_Array, m_Index).
    void MoveTarget();
    // The merge pulse of a surviving brick.
    void ShowCombine();
    // Slides one cell towards a merge partner and is removed by the next pass:
    // 1 left, 2 right, 3 up, 4 down.
    void MoveToCombine(int dir);
    // Drops seven rows after `delay` seconds, taking kDropSeconds, and destroys itself; the
    // caller has already taken it out of its column.
    void MoveToDeep(float delay);
    static constexpr float kDropSeconds = kBrickDropSeconds;

  private:
    void SetMoving(bool moving);
    int* m_MovingBricks = nullptr;
    // Size and picture for the current value: values over `maxvalue` show the -1 picture.
    void RefreshLook(int maxvalue);
};
