/*
 * Keeps the coin wallet and skin ownership. LoadSkins marks stored skins as owned in the list Init
 * has built and then restores the chosen skin, which must be an owned one. Purchases and coin
 * gains change memory only, and the next full save writes them, with UnlockSkinText producing the
 * text that LoadSkins reads back.
 */
#include <algorithm>
#include <string>

#include "engine/store/settings_store.h"
#include "game/core/debug_manager.h"
#include "game/progress/GameDataManager.h"
#include "game/progress/SaturatingAdd.h"
#include "game/progress/StoredList.h"
#include "game/progress/StoredValue.h"
#include "game/skins/ConfigeManager.h"

namespace {

// The skin a piece of "UNLOCKSKIN" names: its number, or its name.
std::optional<int> SkinNumberOfPiece(std::string_view piece) {
    // Numbers are tried first, as that is the form UnlockSkinText writes. Whether the catalogue
    // has such a skin is left to the caller.
    if (const auto number = ParseStoredInt(piece))
        return *number;
    if (const auto type = SkinTypeFromName(piece))
        return static_cast<int>(*type);
    return std::nullopt;
}

}  // namespace

void GameDataManager::LoadSkins(const engine::SettingsStore& store) {
    const std::string unlocked = StoredString(store, C_UNLOCKSKIN, "");
    bool badPiece = false;
    for (const std::string_view piece : SplitStoredList(unlocked)) {
        // UnlockSkinText puts a colon before every number, as in ":0:3", so an empty piece is
        // normal and not an error.
        if (piece.empty())
            continue;
        const auto number = SkinNumberOfPiece(piece);
        if (!number) {
            badPiece = true;
            continue;
        }
        // Skins the catalogue lacks are ignored.
        for (auto& [type, owned] : m_SkinListState) {
            if (static_cast<int>(type) == *number)
                owned = true;
        }
    }
    if (badPiece) {
        DebugManager::Instance()->LogError(
            "GameDataManager.Load stored \"UNLOCKSKIN\" = \"" + engine::LoggedText(unlocked) +
            "\" names pieces that are no skin; " + "they are ignored");
    }

    // The chosen skin survives a restart while it is an owned catalogue skin.
    m_UseSkinType = SkinType::NOTEBOOK;
    // Without a stored choice NOTEBOOK stays, and nothing is logged.
    if (!store.HasKey(C_USESKIN))
        return;
    const std::string used = StoredString(store, C_USESKIN, "NOTEBOOK");
    const auto type = SkinTypeFromName(used);
    // Relies on the ownership loop above having run.
    if (type && SkinState(*type)) {
        // An unreadable name gives an empty optional, which also differs from NOTEBOOK and is
        // logged. A stored NOTEBOOK that is not owned passes silently, since the result is the
        // same.
        m_UseSkinType = *type;
    } else if (type != SkinType::NOTEBOOK) {
        DebugManager::Instance()->LogError("GameDataManager.Load stored \"USESKIN\" = \"" +
                                           engine::LoggedText(used) +
                                           "\" is no owned skin; NOTEBOOK is used");
    }
}

std::string GameDataManager::UnlockSkinText() const {
    std::string text;
    for (const auto& [type, owned] : m_SkinListState) {
        if (owned)
            text += ":" + std::to_string(static_cast<int>(type));
    }
    return text;
}

void GameDataManager::AddMoney(int value) {
    SaturatingAdd(m_Money, value);
}

void GameDataManager::addmoney() {
    SaturatingAdd(m_Money, 6000);
}

void GameDataManager::CollectMoney() {
    SaturatingAdd(m_Money, 1);
}

void GameDataManager::DoubleMoney() {
    // Read before either addition, because the round's own count changes too. With 7 coins the
    // wallet gains 7, the round result becomes 14 and the callback gets 7.
    const int coins = m_RoundResult.coins;
    SaturatingAdd(m_Money, coins);
    SaturatingAdd(m_RoundResult.coins, coins);
    if (m_OnCoinsDoubled)
        m_OnCoinsDoubled(coins);
}

bool GameDataManager::UnlockSkin(SkinType type, int price) {
    for (auto& [skin, owned] : m_SkinListState) {
        if (skin != type)
            continue;
        // An owned skin is refused without charge. A price equal to the wallet is accepted and
        // leaves 0.
        if (owned || price > m_Money)
            return false;
        owned = true;
        m_Money -= price;
        return true;
    }
    return false;
}

// A skin that is not owned is refused and the current choice stays.
bool GameDataManager::UseSkin(SkinType type) {
    if (!SkinState(type))
        return false;
    m_UseSkinType = type;
    return true;
}

bool GameDataManager::SkinState(SkinType type) const {
    return std::ranges::any_of(
        m_SkinListState, [type](const auto& entry) { return entry.first == type && entry.second; });
}

// True when at least one catalogue skin is not yet owned and costs no more than the wallet holds.
bool GameDataManager::MeetBuyCondition() const {
    return std::ranges::any_of(ConfigeManager::Instance()->Config(), [this](const auto& info) {
        return info != nullptr && !SkinState(info->Type()) && info->Price() <= m_Money;
    });
}

bool GameDataManager::SkinMeetBuyCondition(SkinType type) const {
    // An owned skin can't be bought again, whatever its price.
    if (SkinState(type))
        return false;
    return std::ranges::any_of(ConfigeManager::Instance()->Config(), [&](const auto& info) {
        return info != nullptr && info->Type() == type && info->Price() <= m_Money;
    });
}
