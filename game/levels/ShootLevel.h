#pragma once

#include <string>

#include "game/core/data_json_base.h"

// The kind of a level's mission; 0 is no mission.
enum class Missiontype {
    None = 0,
    Position = 1,  // given cells must hold given values
    Mergenum = 2,  // given values must have been reached a given number of times
    Existnum = 3,  // given values must be on the board a given number of times
};

// A row of the packaged table "Level".
struct ShootLevel {
    int Level = 0;
    int Speedlevel = 0;
    int N2 = 0;
    int N4 = 0;
    int N8 = 0;
    int N16 = 0;
    int N32 = 0;
    int N64 = 0;
    int N128 = 0;
    int N256 = 0;
    int N512 = 0;
    int N1024 = 0;
    int N2048 = 0;
    int N4096 = 0;
    int N8192 = 0;
    // The starting board: brick values of the 35 cells row by row, joined by ",".
    std::string Picture;
    float Time = 0.0f;
    Missiontype type = Missiontype::None;
    // The mission's data: cell values (Position) or value,count pairs (Mergenum, Existnum).
    std::string detail;
    int Reward = 0;

    ShootLevel Clone() const { return *this; }
    bool operator==(const ShootLevel&) const = default;

    template <class V>
    void Visit(V& v) {
        v("Level", Level);
        v("Speedlevel", Speedlevel);
        v("N2", N2);
        v("N4", N4);
        v("N8", N8);
        v("N16", N16);
        v("N32", N32);
        v("N64", N64);
        v("N128", N128);
        v("N256", N256);
        v("N512", N512);
        v("N1024", N1024);
        v("N2048", N2048);
        v("N4096", N4096);
        v("N8192", N8192);
        v("Picture", Picture);
        v("Time", Time);
        v("type", type);
        v("detail", detail);
        v("Reward", Reward);
    }
};

using ShootLevelJson = DataJsonBase<ShootLevel>;
