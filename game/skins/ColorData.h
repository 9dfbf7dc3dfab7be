#pragma once

#include <map>
#include <string>

#include "game/core/data_json_base.h"

// One row of the packaged table "ColorData": a skin's text colours. `Key` is the skin's name as
// SkinType spells it; every other member is a colour text for tool::HexcolorTofloat, named
// after the labels that take it (Home... the home panel, Over... the game-over panel, Gaming...
// the play screen, Pause... the pause panel, Pop... the resume prompt, WatchAd... the watch
// offer; the rest after their panel or text).
struct ColorData {
    std::string Key;
    std::string HomeGetMoney;
    std::string HomeLevelBtn;
    std::string HomeMoney;
    std::string OverMoney;
    std::string OverCurScore;
    std::string OverScore;
    std::string OverShare;
    std::string OverLevelBtn;
    std::string OverWatchMoney;
    std::string OverGetMoney;
    std::string GamingCurScore;
    std::string GamingScore;
    std::string GamingHitScore;
    std::string GamingHit;
    std::string PauseHead;
    std::string PauseText;
    std::string PauseScore;
    std::string PauseTry;
    std::string PauseContinue;
    std::string GradeText;
    std::string Loading;
    std::string AchieveText;
    std::string Watch;
    std::string Tips;
    std::string PopContinue;
    std::string PopNew;
    std::string Continue;
    std::string WatchAdTip;
    std::string WatchAdFree;

    ColorData Clone() const { return *this; }

    template <class V>
    void Visit(V& v) {
        v("Key", Key);
        v("HomeGetMoney", HomeGetMoney);
        v("HomeLevelBtn", HomeLevelBtn);
        v("HomeMoney", HomeMoney);
        v("OverMoney", OverMoney);
        v("OverCurScore", OverCurScore);
        v("OverScore", OverScore);
        v("OverShare", OverShare);
        v("OverLevelBtn", OverLevelBtn);
        v("OverWatchMoney", OverWatchMoney);
        v("OverGetMoney", OverGetMoney);
        v("GamingCurScore", GamingCurScore);
        v("GamingScore", GamingScore);
        v("GamingHitScore", GamingHitScore);
        v("GamingHit", GamingHit);
        v("PauseHead", PauseHead);
        v("PauseText", PauseText);
        v("PauseScore", PauseScore);
        v("PauseTry", PauseTry);
        v("PauseContinue", PauseContinue);
        v("GradeText", GradeText);
        v("Loading", Loading);
        v("AchieveText", AchieveText);
        v("Watch", Watch);
        v("Tips", Tips);
        v("PopContinue", PopContinue);
        v("PopNew", PopNew);
        v("Continue", Continue);
        v("WatchAdTip", WatchAdTip);
        v("WatchAdFree", WatchAdFree);
    }
};

using ColorDataJson = DataJsonBase<ColorData>;

// The rows of the packaged table "ColorData" by `Key`. A repeated key keeps its first row and
// is logged; a missing or broken table gives an empty map (logged by the loader).
std::map<std::string, ColorData> LoadColorMap();
