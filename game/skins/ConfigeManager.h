#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "game/core/scene_singleton.h"
#include "game/skins/SkinInfo.h"

// The skin catalogue, and the current skin's number and interface sprites. The skin in use is
// the progress store's (GameDataManager.UseSkinType), read through m_SkinInUse at every lookup;
// sprites are loaded lazily and cached per skin.
class ConfigeManager : public SceneSingleton<ConfigeManager> {
  public:
    // The catalogue as configured, in store order. When the scene configures none, Init loads
    // the packaged table "SkinCatalogue".
    std::vector<std::shared_ptr<SkinInfo>> m_ConfigList;
    // Skin -> its first catalogue entry.
    std::map<SkinType, std::shared_ptr<SkinInfo>> m_ConfigDic;
    // The pending screenshot's completion and the last screenshot.
    std::function<void()> m_CallBack;
    SpritePtr m_WinTexture;
    // The skin in use, bound by the composition root to the progress store; unbound, the
    // store's default before it has loaded (DAY).
    std::function<SkinType()> m_SkinInUse;
    SkinType SkinInUse() const { return m_SkinInUse ? m_SkinInUse() : SkinType::DAY; }

    // Indexes the catalogue; the first entry of a skin wins, and calling it again adds nothing.
    void Init() override;

    // The number sprite of `value` in the current skin, else in its fallback skin (cached in
    // the current skin's entry); null with a logged error when neither has one.
    SpritePtr GetValueIcon(int value);
    // The interface sprite `name` of the current skin (or its fallback); null when the skin is
    // not in the catalogue or neither folder has it.
    SpritePtr GetSpriteByName(std::string_view name);

    // The screenshot of the end of a round (defined in game/share). CaptureScreenshot sets
    // m_CallBack and starts MyCaptureScreenshot: at the end of this frame the drawn screen goes
    // into m_WinTexture and the screenshot file, then m_CallBack runs once and is cleared. A
    // capture that fails is logged and still runs the callback; the file is then removed, so
    // no earlier round's picture is shared.
    void CaptureScreenshot(std::function<void()> callback);
    void MyCaptureScreenshot();
    // Writes m_WinTexture to the screenshot file; false (logged) when it is not written.
    bool WriteResultToLocal();

    const std::vector<std::shared_ptr<SkinInfo>>& Config() const { return m_ConfigList; }
    const SpritePtr& WinTexture() const { return m_WinTexture; }

  private:
    SkinInfo* Find(SkinType type) const;
};
