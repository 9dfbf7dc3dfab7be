/*
 * Drives the hint button by polling: an update asks the bound calls whether a hint is allowed,
 * shows or hides the button, runs down the notice's time and dims the icon while the ghost seeks.
 * The button and the H key share one path, Press, which either stops at the notice or hands the
 * waiting board to the ghost.
 */
#include "game/panels/HintButton.h"

#include "engine/app/context.h"
#include "engine/input/input.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "game/board/HintGhost.h"

namespace {

// The icon's brightness while the search is under way, and after.
constexpr float kSeekingAlpha = 0.45f;
constexpr float kReadyAlpha = 1.0f;

// An unbound call answers false, so a button without its calls stays hidden.
bool Call(const std::function<bool()>& call) {
    return call && call();
}

}  // namespace

void HintButton::OnCopied(const engine::CopyMap& map) {
    m_Button = map.Remap(m_Button);
    m_Icon = map.Remap(m_Icon);
    m_Notice = map.Remap(m_Notice);
    m_Ghost = map.Remap(m_Ghost);
}

bool HintButton::NoticeShown() const {
    return m_Notice != nullptr && m_Notice->ActiveSelf();
}

void HintButton::ShowNotice(bool shown) {
    m_NoticeLeft = shown ? kNoticeSeconds : 0;
    if (m_Notice != nullptr && m_Notice->ActiveSelf() != shown)
        m_Notice->SetActive(shown);
}

void HintButton::Update(float deltaTime) {
    const bool allowed = Call(m_Calls.allowed);
    if (m_Button != nullptr && m_Button->ActiveSelf() != allowed)
        m_Button->SetActive(allowed);
    if (!allowed) {
        ShowNotice(false);
        return;
    }
    if (m_NoticeLeft > 0) {
        m_NoticeLeft -= deltaTime;
        if (m_NoticeLeft <= 0)
            ShowNotice(false);
    }
    if (m_Icon != nullptr)
        m_Icon->color.a = m_Ghost != nullptr && m_Ghost->Seeking() ? kSeekingAlpha : kReadyAlpha;
    const engine::Input* input = engine::HasCurrent() ? engine::Current().input : nullptr;
    if (input != nullptr && input->KeyWentDown("h"))
        Press();
}

void HintButton::Press() {
    if (!Call(m_Calls.allowed) || m_Ghost == nullptr || !m_Calls.waitingBoard)
        return;
    // The notice has to be up at the second press: once its five seconds have run out, a press in
    // an unhinted round shows it again.
    if (!Call(m_Calls.hinted) && !NoticeShown()) {
        ShowNotice(true);
        return;
    }
    // The board is fetched before the round is marked, so a press while no shot is awaited leaves
    // the round unhinted and the notice up.
    const std::optional<RoundSession> board = m_Calls.waitingBoard();
    if (!board)
        return;
    ShowNotice(false);
    if (m_Calls.markHinted)
        m_Calls.markHinted();
    m_Ghost->Seek(*board);
}
