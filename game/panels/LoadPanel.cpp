#include "game/panels/LoadPanel.h"

#include <string>

#include "engine/app/context.h"
#include "engine/scene/text_label.h"
#include "engine/tween/routines.h"
#include "game/core/debug_manager.h"
#include "game/localization/Localization.h"
#include "game/panels/TextWrap.h"

void LoadPanel::Show(std::function<void()> openCallBack, std::function<void()> closeCallBack) {
    m_Show = true;
    m_ShowTimer = 0;
    CentreText();
    GameShow::Show();
    DebugManager::Instance()->Log("-------------SHOW");
    engine::Current().routines->WaitSeconds(
        Owner(), m_ShowTime,
        [this, openCallBack = std::move(openCallBack), closeCallBack = std::move(closeCallBack)] {
            DebugManager::Instance()->Log("-------------SHOW complete");
            m_Show = false;
            if (openCallBack)
                openCallBack();
            Close(closeCallBack, 0);
        });
}

void LoadPanel::Update(float deltaTime) {
    if (!m_Show)
        return;
    static constexpr const char* kDots[] = {".", "..", "..."};
    const std::string text = Localization::instance()->GetLable("LOAD", 0) + kDots[count];
    m_ShowTimer += deltaTime;
    if (m_ShowTimer >= m_ShowIntervale) {
        m_ShowTimer = 0;
        count = (count + 1) % 3;
    }
    if (m_Text != nullptr)
        m_Text->text = text;
}

// A left-aligned label starts half its box width left of its position: a box as wide as the
// text with two dots centres that text on the position, and the other dot counts hardly move.
void LoadPanel::CentreText() {
    if (m_Text == nullptr)
        return;
    const std::string middle = Localization::instance()->GetLable("LOAD", 0) + "..";
    m_Text->alignment = engine::TextAlign::Left;
    m_Text->width = EstimatedLineWidth(middle, m_Text->fontSize);
}
