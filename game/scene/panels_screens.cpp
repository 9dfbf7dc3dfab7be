// The full-screen panels: home, game over, the skin store with its card template, and the
// start-up load screen.
#include <algorithm>
#include <string>

#include "engine/scene/clip_rect.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "game/feedback/RedHit.h"
#include "game/feedback/SettingBtns.h"
#include "game/feedback/TextTweener.h"
#include "game/flow/GameManager.h"
#include "game/localization/KoreanKeyText.h"
#include "game/localization/LocalizationLable.h"
#include "game/panels/ButtonRow.h"
#include "game/panels/DailyCard.h"
#include "game/panels/GameOverPanel.h"
#include "game/panels/GameUIManager.h"
#include "game/panels/HomePanel.h"
#include "game/panels/LoadPanel.h"
#include "game/panels/RoundMarks.h"
#include "game/panels/SaveNotice.h"
#include "game/panels/Skin.h"
#include "game/panels/StorePanel.h"
#include "game/panels/StoreScroll.h"
#include "game/progress/GameDataManager.h"
#include "game/scene/panel_builders.h"

namespace {

// The gear with its fold-out sound buttons, on the object that holds all three.
SettingBtns* AddSettingBtns(const PanelNodes& nodes, const char* holder) {
    // Null here means the layout has no such holder. The caller stores that null as it is, and the
    // "Setting" action checks for it before use.
    engine::SceneObject* object = nodes.Get(holder);
    if (object == nullptr)
        return nullptr;
    SettingBtns& buttons = object->AddComponent<SettingBtns>();
    // The parts are looked up by fixed names in the panel's own nodes, so the home and game-over
    // layouts must both use these names. Renaming one in a layout breaks the link without a
    // compile error.
    buttons.m_Setting = nodes.Get("Setting");
    buttons.m_Audio = nodes.Get("Audio");
    buttons.m_NOAudio = nodes.Get("NOAudio");
    buttons.m_Shake = nodes.Get("Shake");
    buttons.m_NOShake = nodes.Get("NOShake");
    buttons.m_More = nodes.Get("More");
    return &buttons;
}

// The row of round buttons; its spacing is the row setting "RowSpacing".
ButtonRow* AddButtonRow(const BuiltPanel& built) {
    engine::SceneObject* object = built.nodes.Get("Row");
    if (object == nullptr)
        return nullptr;
    ButtonRow& row = object->AddComponent<ButtonRow>();
    // Without a layout row the component keeps its built-in spacing. With one, that same value is
    // handed over as the fallback for a missing setting.
    if (built.row != nullptr)
        row.m_Spacing = built.row->Setting("RowSpacing", row.m_Spacing);
    return &row;
}

// Returns null when the layout has no "Red" object, and the panels store the result unchecked, so
// m_Red can be null.
RedHit* AddRedHit(const PanelNodes& nodes) {
    engine::SceneObject* object = nodes.Get("Red");
    return object == nullptr ? nullptr : &object->AddComponent<RedHit>();
}

// A pulsing label; its bounds and step come from the row's settings `prefix`Min/Max/Step.
TextTweener* AddPulse(const BuiltPanel& built, const char* node, const std::string& prefix) {
    engine::SceneObject* object = built.nodes.Get(node);
    // Both the label and the layout row are needed, since the bounds come from the row. The pulse
    // fields of the panels can therefore be null.
    if (object == nullptr || built.row == nullptr)
        return nullptr;
    TextTweener& tweener = object->AddComponent<TextTweener>();
    tweener.m_Object = object;
    // With the prefix "PlayPulse" the settings read are PlayPulseMin, PlayPulseMax and
    // PlayPulseStep. The fallbacks 1, 1 and 0 give equal bounds and no step, so a row that lacks
    // them leaves the label steady.
    tweener.m_MinValue = built.row->Setting(prefix + "Min", 1);
    tweener.m_MaxValue = built.row->Setting(prefix + "Max", 1);
    tweener.m_ChangeValue = built.row->Setting(prefix + "Step", 0);
    return &tweener;
}

// The buttons that the home and game-over panels share.
ButtonActions CommonActions(SettingBtns** settings) {
    // The managers are looked up when a button is pressed, not when the table is made. `settings`
    // is the address of the panel's field rather than its value, because the field is filled after
    // MakePanel has returned. The panel must outlive its buttons.
    return {
        {"Store", [] { GameManager::Instance()->GameStore(); }},
        {"NoAds", [] { GameManager::Instance()->AdBlock(true); }},
        {"WatchCoins", [] { GameManager::Instance()->OnClickOpenWatch(); }},
        {"SoundOn", [] { GameManager::Instance()->GameAudio(); }},
        {"SoundOff", [] { GameManager::Instance()->GameNoAudio(); }},
        {"ShakeOn", [] { GameManager::Instance()->GamePhoneShake(); }},
        {"ShakeOff", [] { GameManager::Instance()->GameNOPhoneShake(); }},
        {"MoreSettings", [] { GameUIManager::Instance()->OpenSettingsPanel(nullptr, 0); }},
        {"Setting",
         [settings] {
             // Read at the press: by then the builder has stored the component, or null if the
             // layout has no holder for it.
             if (*settings != nullptr)
                 (*settings)->Setting();
         }},
    };
}

}  // namespace

// Works in two steps. MakePanel gets the button actions first, then the panel's references are
// filled from the built nodes by name. Actions that need a reference set in the second step must
// go through the panel when pressed, not copy the pointer early.
void BuildHomePanel(PanelBuild& build) {
    auto made = MakePanel<HomePanel>(build, "HomePanel", [](HomePanel& panel) {
        ButtonActions actions = CommonActions(&panel.m_SettingBtns);
        actions["Play"] = [] { GameManager::Instance()->GameStart(0); };
        actions["PlayHard"] = [] { GameManager::Instance()->GameStart(1); };
        actions["Daily"] = [&panel] { panel.OpenDaily(); };
        actions["DailyNormal"] = [] { GameManager::Instance()->StartDaily(0); };
        actions["DailyHard"] = [] { GameManager::Instance()->StartDaily(1); };
        // The card is attached further down, and just when the layout has a "DailyChoice" object,
        // so the check has to happen at the press.
        actions["DailyClose"] = [&panel] {
            if (panel.m_DailyCard != nullptr)
                panel.m_DailyCard->Close();
        };
        actions["Rank"] = [] { GameUIManager::Instance()->OpenRankingPanel(nullptr, 0); };
        return actions;
    });
    HomePanel& panel = *made.panel;
    const PanelNodes& nodes = made.built.nodes;
    panel.m_Money = nodes.Label("Money");
    panel.m_SettingBtns = AddSettingBtns(nodes, "TopBar");
    panel.m_Red = AddRedHit(nodes);
    panel.m_Play = AddPulse(made.built, "PlayText", "PlayPulse");
    panel.m_NOAD = nodes.Get("NoAdsBtn");
    panel.m_coin = nodes.Get("Coin");
    panel.m_WatchMoneyBtn = nodes.Get("WatchBtn");
    panel.m_btn = nodes.Get("Buttons");
    panel.m_Row = AddButtonRow(made.built);
    panel.m_DailyState = nodes.Label("DailyState");
    panel.m_DailyNew = nodes.Get("DailyNewIcon");
    panel.m_DailyDone = nodes.Get("DailyDoneIcon");
    panel.m_DailyStreak = nodes.Get("DailyStreak");
    panel.m_DailyStreakText = nodes.Label("DailyStreakText");
    // Optional in the layout: without it m_DailyCard is not set here.
    if (engine::SceneObject* choice = nodes.Get("DailyChoice")) {
        panel.m_DailyCard = &choice->AddComponent<DailyCard>();
        panel.m_DailyCard->m_Root = choice;
        // The index is the number given to StartDaily: 0 for "DailyNormal", 1 for "DailyHard".
        // Keep the two in step.
        panel.m_DailyCard->m_State[0] = nodes.Label("DailyNormalState");
        panel.m_DailyCard->m_State[1] = nodes.Label("DailyHardState");
    }
    // Between the title and the play button, where nothing else is.
    AddSaveNotice(*nodes.root, {0, 172, 0});
    // Hands the finished panel to the manager last, once its references are in place.
    build.manager.m_Home = &panel;
}

// Same two steps as the home panel: shared actions plus its own, then references by node name. The
// node names it shares with the home panel, such as "TopBar", "Red" and "Buttons", must exist in
// this layout too.
void BuildGameOverPanel(PanelBuild& build) {
    auto made = MakePanel<GameOverPanel>(build, "GameOverPanel", [](GameOverPanel& panel) {
        ButtonActions actions = CommonActions(&panel.m_SettingBtns);
        // The mode is read at the press, so a restart uses whatever mode the game data holds then,
        // not the one at build time.
        actions["Restart"] = [] {
            GameManager::Instance()->GameStart(GameDataManager::Instance()->m_GameMode);
        };
        actions["Home"] = [] { GameManager::Instance()->GameHome(); };
        actions["Share"] = [] { GameManager::Instance()->GameShare(); };
        actions["DoubleCoins"] = [&panel] { panel.OnClickGameOverDoubleMoney(); };
        return actions;
    });
    GameOverPanel& panel = *made.panel;
    // Its backdrop is up at once, so the cards come in fast from the first frame (no empty one).
    panel.m_inEase = engine::Ease::OutCubic;
    const PanelNodes& nodes = made.built.nodes;
    panel.m_Score = nodes.Label("Score");
    panel.m_MaxScore = nodes.Label("MaxScore");
    panel.m_WinImage = nodes.Image("WinImage");
    panel.m_SettingBtns = AddSettingBtns(nodes, "TopBar");
    panel.m_Red = AddRedHit(nodes);
    panel.m_Money = nodes.Label("Money");
    panel.m_GetMoney = nodes.Label("GetMoney");
    // The share and restart labels use the same prefix, so one set of PulseMin, PulseMax and
    // PulseStep settings drives both.
    panel.m_Share = AddPulse(made.built, "ShareText", "Pulse");
    // Fetched again because AddPulse returns the tweener, which is null when the row is missing
    // even if the label exists. The localization component is looked up here, not added, so
    // m_ShareLabel depends on the layout build having put one on the label.
    if (engine::SceneObject* share = nodes.Get("ShareText")) {
        panel.m_ShareLabel = share->GetComponent<LocalizationLable>();
        FollowKeyInKorean(*share);
    }
    panel.m_Restart = AddPulse(made.built, "RestartText", "Pulse");
    panel.m_DoubleMoney = nodes.Get("DoubleMoney");
    panel.m_NoAD = nodes.Get("NoAD");
    panel.m_coin = nodes.Get("Coin");
    panel.m_WatchMoneyBtn = nodes.Get("WatchBtn");
    panel.m_btn = nodes.Get("Buttons");
    panel.m_Row = AddButtonRow(made.built);
    // The marks sit on the panel's own object, while the badge and texts they use are nodes of the
    // layout.
    panel.m_Marks = &panel.Owner().AddComponent<RoundMarks>();
    panel.m_Marks->m_Badge = nodes.Image("Badge");
    panel.m_Marks->m_BadgeText = nodes.Label("BadgeText");
    // The same label as the panel's best score, not a second one: a text written through either
    // pointer shows in the same place, so the order of the writes matters.
    panel.m_Marks->m_SecondScore = panel.m_MaxScore;
    if (engine::SceneObject* caption = nodes.Get("BestCaption")) {
        panel.m_Marks->m_SecondCaption = caption->GetComponent<LocalizationLable>();
        FollowKeyInKorean(*caption);
    }
    build.manager.m_GameOver = &panel;
}

namespace {

// The card template: the store copies it once per skin, and each copy binds its own buttons.
Skin* AddCardTemplate(const PanelNodes& nodes) {
    // Null when the layout has no template, and StorePanel::m_Skin is then null as well.
    engine::SceneObject* object = nodes.Get("CardTemplate");
    if (object == nullptr)
        return nullptr;
    Skin& card = object->AddComponent<Skin>();
    card.m_Image = nodes.Image("Picture");
    card.m_UseBtn = nodes.Image("UseIcon");
    card.m_Use = nodes.Get("Use");
    card.m_Unlock = nodes.Get("Unlock");
    card.m_UnlockBtn = nodes.Image("UnlockIcon");
    card.m_Price = nodes.Label("Price");
    // A plain object here, unlike the "Red" node of the home and game-over panels, which gets a
    // RedHit component.
    card.m_Red = nodes.Get("Red");
    card.m_UseText = nodes.Label("UseText");
    card.m_InUse = nodes.Get("InUse");
    // The component is added here, where the game-over labels look up an existing one. The screen
    // reader finds a card's skin name through m_Name, reading the TextLabel on the same object, so
    // the two must stay together.
    if (engine::SceneObject* name = nodes.Get("Name")) {
        card.m_Name = &name->AddComponent<LocalizationLable>();
        FollowKeyInKorean(*name);
    }
    return &card;
}

}  // namespace

// The grid's measures come from the layout row, and the component's own values stand in for those
// it lacks. The actions touch no panel field, so the lambda ignores its argument.
void BuildStorePanel(PanelBuild& build) {
    auto made = MakePanel<StorePanel>(build, "StorePanel", [](StorePanel&) {
        return ButtonActions{
            {"Close", [] { GameManager::Instance()->CloseGameStore(); }},
            // Bound to each card's own skin when the store makes its cards.
            {"CardButton", [] {}},
        };
    });
    StorePanel& panel = *made.panel;
    const PanelNodes& nodes = made.built.nodes;
    panel.m_SkinRoot = nodes.Get("SkinRoot");
    panel.m_Skin = AddCardTemplate(nodes);
    panel.m_Hit = nodes.Get("Hit");
    panel.m_HitText = nodes.Get("HitText");
    // The scroll moves the same SkinRoot object that is stored in the panel. The clip rectangle
    // copies the viewport image's size once, at build time, so a later resize of the image must
    // also be applied to it.
    if (engine::SceneObject* viewport = nodes.Get("Viewport")) {
        panel.m_Scroll = &viewport->AddComponent<StoreScroll>();
        panel.m_Scroll->m_Content = panel.m_SkinRoot;
        // Cards scrolled out of the view are not drawn (nor reached by keyboard focus).
        if (const auto* image = viewport->GetComponent<engine::Image>())
            viewport->AddComponent<engine::ClipRect>().size = image->size;
    }
    if (const PanelLayoutRow* row = made.built.row) {
        // The cast drops the fraction and max lifts the result to at least one column: 2.9 gives
        // 2, while 0.5 becomes 0 and then 1. A missing setting gives 2.
        panel.m_Columns = std::max(1, static_cast<int>(row->Setting("Columns", 2)));
        panel.m_CellSize = {row->Setting("CellWidth", panel.m_CellSize.x),
                            row->Setting("CellHeight", panel.m_CellSize.y), 0};
        panel.m_FirstCell = {row->Setting("FirstCellX", panel.m_FirstCell.x),
                             row->Setting("FirstCellY", panel.m_FirstCell.y), 0};
        panel.m_BottomPadding = row->Setting("BottomPadding", panel.m_BottomPadding);
    }
    build.manager.m_Store = &panel;
}

// This panel has no buttons, hence the empty action table. Assigning m_imageList replaces the
// whole list, leaving the bar as its single entry.
void BuildLoadPanel(PanelBuild& build) {
    auto made =
        MakePanel<LoadPanel>(build, "LoadPanel", [](LoadPanel&) { return ButtonActions{}; });
    LoadPanel& panel = *made.panel;
    panel.m_Text = made.built.nodes.Label("Text");
    // The component's own times serve as fallbacks, both for a missing row and for a missing
    // setting.
    if (const PanelLayoutRow* row = made.built.row) {
        panel.m_ShowTime = row->Setting("ShowTime", panel.m_ShowTime);
        panel.m_ShowIntervale = row->Setting("ShowIntervale", panel.m_ShowIntervale);
    }
    // The themed image: the loading bar takes the skin's "Loading" colour.
    if (engine::Image* bar = made.built.nodes.Image("Bar"))
        build.manager.m_imageList = {bar};
    // The load screen is up from the very first frame; the panel manager leaves it alone.
    made.built.nodes.root->SetActive(true);
    build.manager.m_Load = &panel;
}
