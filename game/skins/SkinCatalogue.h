#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/data_json_base.h"
#include "game/skins/SkinInfo.h"

// A row of the packaged table "SkinCatalogue": one skin of the store, skins by name
// ("NEON"), store pictures by sprite name in the skin's own folder.
struct SkinCatalogueRow {
    std::string m_Type;
    std::string m_DefType;
    int m_Price = 0;
    std::string m_StoreTexture;
    std::string m_StoreUseIcon;
    std::string m_hexcolor;

    SkinCatalogueRow Clone() const { return *this; }

    template <class V>
    void Visit(V& v) {
        v("m_Type", m_Type);
        v("m_DefType", m_DefType);
        v("m_Price", m_Price);
        v("m_StoreTexture", m_StoreTexture);
        v("m_StoreUseIcon", m_StoreUseIcon);
        v("m_hexcolor", m_hexcolor);
    }
};

using SkinCatalogueJson = DataJsonBase<SkinCatalogueRow>;

// The catalogue entry a row describes, with its store pictures loaded; null (logged) when the
// row names no skin. An unknown fallback skin falls back to the entry's own skin.
std::shared_ptr<SkinInfo> MakeSkinInfo(const SkinCatalogueRow& row);

// The entries of the packaged table "SkinCatalogue", in store order; empty (logged) when the
// table is missing.
std::vector<std::shared_ptr<SkinInfo>> LoadSkinCatalogue();
