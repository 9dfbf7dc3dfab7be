#include "game/localization/LanguageFollower.h"

#include "game/localization/Localization.h"

void LanguageFollower::OnEnable() {
    m_Subscription = Localization::instance()->OnChangeLanguage.Add([this] { OnChangeLanguage(); });
    OnChangeLanguage();
}

// Dropping the subscription takes the callback out of the event.
void LanguageFollower::OnDisable() {
    m_Subscription.reset();
}

void LanguageFollower::OnDestroy() {
    m_Subscription.reset();
}
