#pragma once

#include "engine/scene/component.h"
#include "game/localization/LanguageChangeEvent.h"

// A behaviour that follows the language: while enabled it is subscribed to
// Localization::OnChangeLanguage, and it refreshes at once whenever it becomes enabled.
class LanguageFollower : public engine::Behaviour {
  public:
    virtual void OnChangeLanguage() = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  protected:
    LanguageFollower() = default;
    // A copy starts unsubscribed; it subscribes when it is enabled in its own place.
    LanguageFollower(const LanguageFollower& other) : Behaviour(other) {}

  private:
    LanguageChangeEvent::Subscription m_Subscription;
};
