/*
 * Puts the settings store's current trouble into words on a small card, asking the store again on
 * each Update. Update picks the words through TextKey and switches the body on or off. Without
 * m_InRound that is all it does; with it, the countdown in m_Left decides how long the body stays
 * and drives the fade in Show. AddSaveNotice builds the objects and hands their pointers to the
 * component.
 */
#include "game/panels/SaveNotice.h"

#include <algorithm>

#include "engine/app/context.h"
#include "engine/scene/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/text_label.h"
#include "game/localization/LocalText.h"

namespace {

constexpr engine::Vec2 kSize{560, 96};
constexpr int kFontSize = 24;
constexpr engine::Color kBack{0.08f, 0.09f, 0.16f, 0.86f};
constexpr engine::Color kTextColor{1, 0.93f, 0.62f, 1};

// No current context, or a context with no store, reads as no trouble, so the notice stays hidden.
std::optional<engine::StoreTrouble> CurrentTrouble() {
    if (!engine::HasCurrent() || engine::Current().store == nullptr)
        return std::nullopt;
    return engine::Current().store->Trouble();
}

}  // namespace

const char* SaveNotice::TextKey(engine::StoreTrouble::Kind kind) {
    using Kind = engine::StoreTrouble::Kind;
    switch (kind) {
        case Kind::NoAccess:
            return "NOSAVE_NOACCESS";
        case Kind::ReadOnly:
            return "NOSAVE_READONLY";
        case Kind::DiskFull:
            return "NOSAVE_DISKFULL";
        case Kind::OtherGame:
            return "NOSAVE_OTHERGAME";
        case Kind::StorageRefused:
            return "NOSAVE_BROWSER";
        case Kind::Unavailable:
            return "NOSAVE_UNAVAILABLE";
        case Kind::RecentLost:
            return "SAVE_RECENTLOST";
    }
    // Reached only by a value outside the kinds listed above, which gets the same words as
    // Unavailable.
    return "NOSAVE_UNAVAILABLE";
}

void SaveNotice::OnCopied(const engine::CopyMap& map) {
    m_Body = map.Remap(m_Body);
    m_Text = map.Remap(m_Text);
    m_Back = map.Remap(m_Back);
}

void SaveNotice::Update(float deltaTime) {
    if (m_Body == nullptr || m_Text == nullptr)
        return;
    const std::optional<engine::StoreTrouble> trouble = CurrentTrouble();
    const std::optional<engine::StoreTrouble::Kind> kind =
        trouble ? std::optional(trouble->kind) : std::nullopt;
    if (!m_InRound) {
        if (kind)
            m_Text->text = LocalText(TextKey(*kind));
        m_Body->SetActive(kind.has_value());
        m_Seen = kind;
        return;
    }
    const bool inRound = m_InRound();
    const bool roundStarted = inRound && !m_WasInRound;
    // Compared with the kind seen on the last Update, so a switch from one trouble to another, or
    // one that went away and came back, restarts the display. Trouble that began between rounds is
    // already in m_Seen and is announced through roundStarted instead.
    const bool troubleBegan = inRound && kind && kind != m_Seen;
    m_WasInRound = inRound;
    m_Seen = kind;
    if (kind && (roundStarted || troubleBegan)) {
        m_Text->text = LocalText(TextKey(*kind));
        m_Left = kShowSeconds;
    }
    // The end of the trouble or of the round hides the notice at once, without a fade.
    if (!kind || !inRound)
        m_Left = 0;
    m_Left = std::max(0.0f, m_Left - deltaTime);
    m_Body->SetActive(m_Left > 0);
    // Full strength until the last half second: 2 seconds left gives 1, and 0.25 left gives 0.5.
    if (m_Left > 0)
        Show(std::min(1.0f, m_Left / kFadeSeconds));
}

void SaveNotice::Show(float alpha) {
    engine::Color text = kTextColor;
    // Scales the constant's alpha rather than the label's present one, so the fade does not
    // compound from frame to frame.
    text.a *= alpha;
    m_Text->color = text;
    if (m_Back != nullptr) {
        engine::Color back = kBack;
        back.a *= alpha;
        m_Back->color = back;
    }
}

SaveNotice& AddSaveNotice(engine::SceneObject& parent, engine::Vec3 position,
                          std::function<bool()> inRound) {
    engine::SceneObject& holder = parent.CreateChild("SaveNotice");
    holder.SetLocalPosition(position);
    engine::SceneObject& body = holder.CreateChild("SaveNoticeBody");
    auto& back = body.AddComponent<engine::Image>();
    back.size = kSize;
    back.color = kBack;
    back.raycastTarget = false;
    engine::SceneObject& textObject = body.CreateChild("SaveNoticeText");
    auto& text = textObject.AddComponent<engine::TextLabel>();
    text.fontSize = kFontSize;
    text.width = kSize.x - 32;
    text.color = kTextColor;
    body.SetActive(false);
    // The component sits on the holder, not on the body, so hiding the body does not switch off
    // the object that has to show it again.
    auto& notice = holder.AddComponent<SaveNotice>();
    notice.m_Body = &body;
    notice.m_Text = &text;
    notice.m_Back = &back;
    notice.m_InRound = std::move(inRound);
    return notice;
}
