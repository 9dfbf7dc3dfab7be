/*
 * Turns the rows of the packaged skin table into catalogue entries. LoadSkinCatalogue reads the
 * table and passes each row to MakeSkinInfo, which resolves the skin names and loads the store
 * pictures. One bad row costs only its own entry.
 */
#include "game/skins/SkinCatalogue.h"

#include "game/core/debug_manager.h"
#include "game/core/read_json.h"

std::shared_ptr<SkinInfo> MakeSkinInfo(const SkinCatalogueRow& row) {
    const auto type = SkinTypeFromName(row.m_Type);
    if (!type) {
        DebugManager::Instance()->LogError("SkinCatalogue entry names no skin: \"" + row.m_Type +
                                           "\"; entry skipped");
        return nullptr;
    }
    auto info = std::make_shared<SkinInfo>();
    info->m_Type = *type;
    // The entry's own skin is set first and stays in place if the fallback name below is not
    // recognised.
    info->m_DefType = *type;
    if (const auto defType = SkinTypeFromName(row.m_DefType)) {
        info->m_DefType = *defType;
    } else {
        DebugManager::Instance()->LogError("SkinCatalogue entry " + row.m_Type +
                                           " has no fallback skin named \"" + row.m_DefType +
                                           "\"; it falls back to itself");
    }
    info->m_Price = row.m_Price;
    // Store pictures come from the skin's own folder only; the fallback skin is not tried, so a
    // missing picture leaves a null sprite.
    info->m_StoreTexture = LoadSkinSprite(*type, row.m_StoreTexture);
    info->m_StoreUseIcon = LoadSkinSprite(*type, row.m_StoreUseIcon);
    info->m_hexcolor = row.m_hexcolor;
    return info;
}

std::vector<std::shared_ptr<SkinInfo>> LoadSkinCatalogue() {
    std::vector<std::shared_ptr<SkinInfo>> catalogue;
    const auto table = ReadJson::GetT<SkinCatalogueJson>("SkinCatalogue");
    if (table == nullptr || !table->Data) {
        DebugManager::Instance()->LogError("SkinCatalogue: no skins configured");
        return catalogue;
    }
    for (const SkinCatalogueRow& row : *table->Data) {
        // Rejected rows are left out rather than stored as null, and the others keep their table
        // order.
        if (auto info = MakeSkinInfo(row))
            catalogue.push_back(std::move(info));
    }
    return catalogue;
}
