/*
 * Drives the game's scene through its screens and measures what each one shows. WalkEverything
 * starts the game and runs the other walks, which open panels by tapping their buttons or calling
 * the managers; CheckHere then notes the panels in view and hands the screen's name to the
 * subclass's Check. A check can call Capture, which goes through the scene tree once and returns
 * the boxes of controls, pictures, labels and scroll views in canvas units. Each walk relies on
 * the state the one before it left, so what a step changes is mostly put back before the next
 * begins.
 */
#include "tests/game/panels/screen_walk.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/backend/sdl/font_face.h"
#include "engine/input/button.h"
#include "engine/scene/image.h"
#include "engine/scene/text_label.h"
#include "game/board/GamePlayManager.h"
#include "game/feedback/SettingBtns.h"
#include "game/flow/GameManager.h"
#include "game/localization/AchievementNotices.h"
#include "game/localization/DeviceLanguage.h"
#include "game/panels/GameOverPanel.h"
#include "game/panels/GameShow.h"
#include "game/panels/HomePanel.h"
#include "game/panels/LoadPanel.h"
#include "game/panels/PausePanel.h"
#include "game/panels/RankingPanel.h"
#include "game/panels/ReplayBar.h"
#include "game/panels/RoundMarks.h"
#include "game/panels/SettingsPanel.h"
#include "game/panels/StorePanel.h"
#include "game/panels/StoreScroll.h"
#include "game/records/ReplayPlayback.h"

namespace screen_walk {

// A positive slack shrinks the overlap that counts, so boxes that merely touch or cross by a hair
// pass. With a slack of 1, spans 0..10 and 9.5..20 do not overlap, because 9.5 is not below 10 -
// 1.
bool Box::Overlaps(const Box& o, float slack) const {
    return minX < o.maxX - slack && o.minX < maxX - slack && minY < o.maxY - slack &&
           o.minY < maxY - slack;
}

// Here slack works in the other direction: the inner box may stick out by that much on each side
// and still count as inside. A slack of 0 asks for exact containment, shared edges included.
bool Box::Contains(const Box& o, float slack) const {
    return o.minX >= minX - slack && o.maxX <= maxX + slack && o.minY >= minY - slack &&
           o.maxY <= maxY + slack;
}

std::string Box::Text() const {
    std::ostringstream out;
    out << "[" << minX << ".." << maxX << " x " << minY << ".." << maxY << "]";
    return out.str();
}

// The canvas is 640 by 1136 units with its origin in the middle, the same space as the world
// positions the boxes are built from.
Box CanvasBox() {
    return {-320, -568, 320, 568};
}

// Text is measured by having the SDL backend render it, so sizes come from the real fonts. The 16
// by 16 surface exists just to give the software renderer a target without a window; label
// textures are not bound by its size. If either creation fails, labels_ stays null.
TextMeasure::TextMeasure() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ == nullptr ? nullptr : SDL_CreateSoftwareRenderer(surface_);
    if (renderer_ != nullptr)
        labels_ = std::make_unique<engine::sdl::LabelTextures>(*renderer_,
                                                               engine::sdl::DefaultFontPath());
}

TextMeasure::~TextMeasure() {
    // The textures belong to the renderer and the renderer draws into the surface, so they must go
    // in this order. Left to the member's own destructor, the textures would be released after
    // their renderer.
    labels_.reset();
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr)
        SDL_FreeSurface(surface_);
}

// Returns the size in pixels of the label's rendered picture, before any world scale, or zero when
// the renderer could not be set up. The font size goes through `drawing`, so a test that sets a
// text scale there measures the enlarged text.
engine::Vec2 TextMeasure::Size(const engine::TextLabel& label, const std::string& language) {
    if (!labels_)
        return {};
    const engine::sdl::LabelKey key{label.text, engine::render::DrawnFontSize(label, drawing),
                                    engine::sdl::FontFaceForText(label.text, language),
                                    label.alignment,
                                    static_cast<int>(std::lround(label.letterSpacing))};
    const engine::sdl::LabelTexture picture = labels_->Get(key);
    return {static_cast<float>(picture.width), static_cast<float>(picture.height)};
}

// Builds the path from the object upwards and leaves out the scene's root: a RankBtn under Home
// under the root gives "Home/RankBtn". Both null and the root itself give "<root>".
std::string PathOf(const engine::SceneObject* object) {
    std::string path;
    for (const engine::SceneObject* o = object; o != nullptr && o->Parent() != nullptr;
         o = o->Parent())
        path = "/" + o->Name() + path;
    return path.empty() ? "<root>" : path.substr(1);
}

namespace {

Box BoxAround(engine::Vec3 centre, float width, float height) {
    return {centre.x - width / 2, centre.y - height / 2, centre.x + width / 2,
            centre.y + height / 2};
}

// A mirrored object has a negative scale; without the absolute values its box would have its
// minimum and maximum swapped, and the overlap tests would miss it.
Box ImageBox(const engine::SceneObject& object, const engine::Image& image) {
    const engine::Vec3 scale = object.WorldScale();
    return BoxAround(object.WorldPosition(), std::fabs(image.size.x * scale.x),
                     std::fabs(image.size.y * scale.y));
}

// Where the backend puts the label's text (see the SDL scene painter).
Box LabelBox(const engine::SceneObject& object, const engine::TextLabel& label,
             engine::Vec2 textSize) {
    const engine::Vec3 scale = object.WorldScale();
    const float w = std::fabs(textSize.x * scale.x), h = std::fabs(textSize.y * scale.y);
    const float boxWidth = std::fabs(label.width * scale.x);
    const engine::Vec3 anchor = object.WorldPosition();
    // The anchor is the middle of the label's layout width, not of its text. With the anchor at 0,
    // a width of 200 and text 60 wide, centred text spans -30..30, left-aligned -100..-40 and
    // right-aligned 40..100.
    float left = anchor.x - w / 2;
    if (label.alignment == engine::TextAlign::Left)
        left = anchor.x - boxWidth / 2;
    if (label.alignment == engine::TextAlign::Right)
        left = anchor.x + boxWidth / 2 - w;
    return {left, anchor.y - h / 2, left + w, anchor.y + h / 2};
}

// Finds the nearest enabled button, starting with the object itself. A disabled button is passed
// over, so its pictures belong to an enabled button further up or to none. Null matters to
// Capture: only a hit picture without an owner can shield the controls below it.
const engine::SceneObject* OwningControl(const engine::SceneObject* object) {
    for (const engine::SceneObject* o = object; o != nullptr; o = o->Parent()) {
        if (const auto* button = o->GetComponent<engine::Button>(); button && button->Enabled())
            return o;
    }
    return nullptr;
}

// An object flattened to zero on either axis covers no area, so Visit records nothing for it.
bool Scaled(const engine::SceneObject& object) {
    const engine::Vec3 scale = object.WorldScale();
    return scale.x != 0 && scale.y != 0;
}

// Gathers a frame in one depth-first pass, parents before children and siblings in order. `order`
// grows along the way, so a higher number stands for something drawn later, on top. Controls stay
// candidates until the pass ends, because a picture that shields one comes later in the tree.
struct Collector {
    TextMeasure& measure;
    const std::string& language;
    Frame& frame;
    std::vector<Control> candidates;
    int order = 0;

    // Entry i is the content object of frame.scrolls[i]. Both lists must grow together, since
    // Visit turns a position in this one into an index in the other.
    std::vector<const engine::SceneObject*> contents;  // of frame.scrolls, in order

    // `scroll` is the view whose content this object sits in, or null outside any. An inactive or
    // destroyed object ends the visit for its whole subtree.
    void Visit(const engine::SceneObject& object, ScrollView* scroll) {
        if (!object.ActiveSelf() || object.IsDestroyed())
            return;
        if (const auto* view = object.GetComponent<StoreScroll>();
            view != nullptr && view->m_Content != nullptr) {
            const auto* image = object.GetComponent<engine::Image>();
            const float y = view->m_Content->LocalPosition().y;
            // The view counts as scrolled to its end within half a unit of MaxScroll, which leaves
            // room for float rounding.
            frame.scrolls.push_back({image == nullptr ? Box{} : ImageBox(object, *image),
                                     y >= view->MaxScroll() - 0.5f,
                                     {}});
            contents.push_back(view->m_Content);
        }
        // The switch to the view happens at its content object, so the view's own frame and
        // anything beside the content are still treated as fixed parts of the screen.
        if (const auto found = std::find(contents.begin(), contents.end(), &object);
            found != contents.end())
            scroll = &frame.scrolls[static_cast<size_t>(found - contents.begin())];
        if (Scaled(object)) {
            const int here = order++;
            if (const auto* image = object.GetComponent<engine::Image>()) {
                // A nearly transparent image is still recorded if it is a raycast target, because
                // it can take taps without being seen. One that is neither visible nor a target is
                // dropped.
                const bool visible = image->color.a > 0.02f;
                const engine::SceneObject* owner = OwningControl(&object);
                if (image->raycastTarget || visible)
                    frame.pictures.push_back(
                        {&object, ImageBox(object, *image), here, image->raycastTarget, owner});
                // The button's own object must carry the hit image to count as a control. A hit
                // image on a child of the button is kept as a picture owned by that button, so it
                // is not mistaken for a second control.
                if (image->raycastTarget && owner == &object) {
                    if (scroll != nullptr)
                        scroll->items.push_back({&object, ImageBox(object, *image)});
                    candidates.push_back({&object, ImageBox(object, *image), here, scroll, {}});
                }
            }
            if (const auto* label = object.GetComponent<engine::TextLabel>();
                label != nullptr && !label->text.empty() && label->color.a > 0.02f &&
                label->fontSize > 0) {
                // A label inside a scroll view goes to the view's items instead of frame.labels,
                // since it may rightly lie off the screen until it is scrolled in.
                const Label box{&object, LabelBox(object, *label, measure.Size(*label, language))};
                (scroll != nullptr ? scroll->items : frame.labels).push_back(box);
            }
        }
        for (const auto& child : object.Children())
            Visit(*child, scroll);
    }
};

}  // namespace

Frame Capture(const engine::Scene& scene, TextMeasure& measure, const std::string& language) {
    Frame frame;
    Collector collector{measure, language, frame, {}, 0, {}};
    // Controls and the collector keep pointers into this vector, so it must not reallocate during
    // the visit. The reserve has to stay at least as large as the number of active scroll views in
    // a scene.
    frame.scrolls.reserve(8);
    // The cast is needed to reach the root; Visit takes it as const and changes nothing in the
    // scene.
    collector.Visit(const_cast<engine::Scene&>(scene).Root(), nullptr);
    // A control wholly under a hit image drawn above it that reaches no control (a panel's
    // backdrop or dimmer) is shielded: the panel above owns the screen, so it is not active.
    for (const Control& control : collector.candidates) {
        const bool shielded =
            std::any_of(frame.pictures.begin(), frame.pictures.end(), [&](const Picture& p) {
                // Containment is exact here: a control that sticks out from under the backdrop
                // even slightly could still be tapped there, so it stays in the frame.
                return p.order > control.order && p.hit && p.owner == nullptr &&
                       p.box.Contains(control.box, 0);
            });
        if (shielded)
            continue;
        // What a scroll view shows of a control is the part inside the view.
        Control shown = control;
        // Clips the control to the view. In a view spanning y 0..400, a control at 350..450 keeps
        // 350..400 as its box, while fullBox holds all 100 units so that its real size can still
        // be judged. One scrolled wholly out gets no positive width or height and is skipped.
        if (control.scroll != nullptr) {
            const Box& view = control.scroll->viewport;
            shown.box = {
                std::max(view.minX, control.box.minX), std::max(view.minY, control.box.minY),
                std::min(view.maxX, control.box.maxX), std::min(view.maxY, control.box.maxY)};
            if (shown.box.Width() <= 0 || shown.box.Height() <= 0)
                continue;
            shown.fullBox = control.box;
        }
        frame.controls.push_back(shown);
    }
    return frame;
}

}  // namespace screen_walk

using screen_walk::Capture;

void ScreenWalkTest::Settle(float seconds) {
    RunSeconds(seconds);
}

void ScreenWalkTest::CheckHere(const std::string& screen) {
    // A panel counts as walked only if it is active during some CheckHere. Opening it without a
    // check leaves it out of visited_, and WalkEverything then fails at its end.
    for (GameShow* panel : app_.GetScene().FindComponents<GameShow>(false)) {
        if (panel->Owner().ActiveInHierarchy())
            visited_.insert(panel);
    }
    Check(screen);
}

// Closes whatever is open and runs `open`.
void ScreenWalkTest::OpenAlone(const std::function<void()>& open) {
    // The pause between closing and opening gives the old panel time to leave, so the next check
    // does not see both.
    ui->CloseCurrentPanel(nullptr, 0);
    Settle();
    open();
    Settle();
}

// Expects the fold-out closed and leaves it closed again, with its switches as they were. A panel
// without setting buttons returns before the first CheckHere, so its resting state is not checked
// here.
void ScreenWalkTest::WalkFoldOuts(GameShow* panel, const std::string& name) {
    auto* settings = panel->Owner().GetComponentInChildren<SettingBtns>();
    if (settings == nullptr || settings->m_Setting == nullptr)
        return;
    CheckHere(name);
    Tap(settings->m_Setting);
    Settle();
    CheckHere(name + ", settings unfolded");
    // Every switch of the fold-out, each tapped twice where it sits: both of its states.
    std::vector<engine::Vec2> switches;
    // The places are collected before any tap, because a switch is a pair of objects of which one
    // shows at a time. Tapping the place reaches whichever of the two is active, and the second
    // tap restores the setting. One active object from each pair makes the two expected below.
    for (const engine::SceneObject* object :
         {settings->m_Audio, settings->m_NOAudio, settings->m_Shake, settings->m_NOShake}) {
        if (object != nullptr && object->ActiveInHierarchy())
            switches.push_back({object->WorldPosition().x, object->WorldPosition().y});
    }
    EXPECT_GE(switches.size(), 2u) << name << ": the fold-out shows the sound and shake switches";
    for (engine::Vec2 where : switches) {
        for (const char* state : {"toggled", "toggled back"}) {
            TapAt(where);
            Settle();
            CheckHere(name + ", settings unfolded, switch at x " +
                      std::to_string(static_cast<int>(where.x)) + " " + state);
        }
    }
    // The settings panel, from the fold-out's last button, with every row's longest value.
    if (settings->m_More != nullptr && settings->m_More->ActiveInHierarchy()) {
        Tap(settings->m_More);
        Settle();
        CheckHere(name + ", settings panel");
        // Two taps on Value3 and one on Value5 set up the state to check, and one more on each
        // follows the check. That returns the rows to their start as long as they hold three and
        // two values; a row that gains a value needs its taps recounted.
        Tap(Part(ui->m_Settings, "Value3"));
        Tap(Part(ui->m_Settings, "Value3"));
        Tap(Part(ui->m_Settings, "Value5"));
        Settle();
        CheckHere(name + ", settings panel, reduced motion and value shapes");
        Tap(Part(ui->m_Settings, "Value3"));
        Tap(Part(ui->m_Settings, "Value5"));
        Tap(Part(ui->m_Settings, "CloseBtn"));
        Settle();
    }
    Tap(settings->m_Setting);
    Settle();
    CheckHere(name + ", settings folded again");
}

// Moves the content directly instead of dragging it. MaxScroll is also what Visit compares with,
// so the second check sees the view as at its end. The content is put back at 0 for whoever opens
// the panel next.
void ScreenWalkTest::WalkScroll(GameShow* panel, const std::string& name) {
    auto* scroll = panel->Owner().GetComponentInChildren<StoreScroll>();
    if (scroll == nullptr || scroll->m_Content == nullptr)
        return;
    CheckHere(name + ", scrolled to the top");
    engine::Vec3 position = scroll->m_Content->LocalPosition();
    position.y = scroll->MaxScroll();
    scroll->m_Content->SetLocalPosition(position);
    RunFrames(1);
    CheckHere(name + ", scrolled to the end");
    position.y = 0;
    scroll->m_Content->SetLocalPosition(position);
    RunFrames(1);
}

// `ads` only labels the screens in the reports; the caller must have put the game into that state
// already.
void ScreenWalkTest::WalkAdsState(const std::string& ads) {
    GameManager& flow = *GameManager::Instance();
    for (const bool video : {false, true}) {
        if (video)
            MakeVideoReady();
        const std::string state = ads + (video ? ", video ready" : ", no video");
        OpenAlone([&] { ui->OpenHomePanel(nullptr, 0); });
        WalkFoldOuts(ui->m_Home, "home, " + state);
        OpenAlone([&] { ui->OpenGameOverPanel(nullptr, 0); });
        WalkFoldOuts(ui->m_GameOver, "game over, " + state);
    }
    // The ranking over home: a full list at both ends of its scroll, and the challenge tip.
    OpenAlone([&] { ui->OpenHomePanel(nullptr, 0); });
    Tap(Part(ui->m_Home, "RankBtn"));
    Settle();
    WalkScroll(ui->m_Ranking, "ranking over home, " + ads);
    Tap(Part(ui->m_Ranking, "ChallengeBtn"));
    // The tip is checked half a second after the tap, while it is up; the longer wait afterwards
    // lets it go before the ranking is closed.
    RunSeconds(0.5f);
    CheckHere("ranking over home, challenge tip, " + ads);
    Settle(2);
    Tap(Part(ui->m_Ranking, "CloseBtn"));
    Settle();

    // The tips and notices over the resting panels.
    ui->OpenGameOverWatch(nullptr, 0);
    Settle(3.2f);
    CheckHere("video-not-ready notice over home, " + ads);
    ui->CloseGameOverWatch(nullptr, 0);
    Settle();
    flow.GameStore();
    Settle();
    WalkScroll(ui->m_Store, "store over home, " + ads);
    ui->StoreHit();
    RunSeconds(0.6f);
    CheckHere("store over home, not-enough-coins hint, " + ads);
    Settle(1.5f);
    OpenAlone([&] { ui->OpenGameOverPanel(nullptr, 0); });
    ui->OpenStorePanel(nullptr, 0);
    Settle();
    CheckHere("store over game over, " + ads);
    ui->OpenGradlePanel(nullptr, 0);
    Settle();
    CheckHere("rating prompt over game over, " + ads);

    // Play, pause and the offers of a round.
    OpenAlone([&] { ui->OpenHomePanel(nullptr, 0); });
    flow.GameStart(0);
    Settle(1.2f);
    CheckHere("playing, " + ads);
    // The same round as a replay: the bar over the board, half way and at its end, at 4x.
    records::RoundRecord watched;
    // With 100 frames in the record, 50 played frames put the bar half way and 100 at its end.
    watched.replay.frames = 100;
    records::ReplayPlayback playback(watched);
    auto* bar = app_.GetScene().FindComponents<ReplayBar>(true).front();
    // The bar now reads a playback that lives on this function's stack, so m_Playback must be
    // cleared before the function returns.
    bar->m_Playback = [&playback] { return &playback; };
    playback.SetFramesPlayed(50);
    RunFrames(1);
    CheckHere("replaying, half way, " + ads);
    playback.SetSpeed(4);
    playback.SetFramesPlayed(100);
    RunFrames(1);
    CheckHere("replaying, at its end at 4x, " + ads);
    // A replayed round shows the pause panel it showed, under the bar.
    flow.GamePause();
    Settle();
    CheckHere("replaying, paused, " + ads);
    flow.PauseContinue();
    Settle();
    // Taking the playback away ends the replay state, so the pause panel is checked once more
    // without the bar.
    bar->m_Playback = nullptr;
    RunFrames(1);
    flow.GamePause();
    Settle();
    CheckHere("paused, " + ads);
    Tap(Part(ui->m_Pause, "RankBtn"));
    Settle();
    CheckHere("ranking over pause, " + ads);
    Tap(Part(ui->m_Ranking, "CloseBtn"));
    Settle();
    OpenAlone([&] { ui->OpenContinuePanel(nullptr, 0); });
    CheckHere("continue offer, " + ads);
    // The offer stays open while time runs, so its countdown is seen in its last seconds as well
    // as fresh.
    Settle(2.5f);
    CheckHere("continue offer under 2 s, " + ads);
    ui->TimerState(false);
    OpenAlone([&] {
        // The longest notice, in the device's language as the board gives it.
        const AchievementNotice& notice = kAchievementNotices[0];
        // Only Korean has its own text here; a device in either Chinese is given the English one.
        ui->SetAchievementText(std::string(DeviceIsKorean() ? notice.korean : notice.english));
        ui->OpenAchievementPanel(nullptr, 0);
    });
    CheckHere("achievement notice, " + ads);
    OpenAlone([&] { ui->OpenPopPanel(nullptr, 0); });
    CheckHere("resume prompt, " + ads);
    ui->ShowLoading(nullptr, 0);
    RunSeconds(0.3f);
    CheckHere("loading cover, " + ads);
    Settle();
}

// The states that look the same whatever the ads: game over's badge for every standing, and
// the tutorial over the first round's board.
void ScreenWalkTest::WalkOnce() {
    const std::pair<RoundStanding, const char*> standings[] = {
        {{true, 1, false, 0}, "a new best"},
        {{false, 3, false, 0}, "third in the ranking"},
        {{false, 0, true, 99999999}, "a challenge lost"},
    };
    for (const auto& [standing, name] : standings) {
        // The lambda holds its own copy of the standing, because it is called after this loop step
        // and stays in place until the next assignment.
        ui->m_GameOver->m_Marks->m_Standing = [standing = standing] { return standing; };
        OpenAlone([&] { ui->OpenGameOverPanel(nullptr, 0); });
        CheckHere(std::string("game over, ") + name);
    }
    // Puts back the standing WalkEverything set, so the second WalkAdsState sees the same game
    // over badge as the first.
    ui->m_GameOver->m_Marks->m_Standing = [] { return RoundStanding{true, 1, true, 0}; };
    OpenAlone([&] { ui->OpenHomePanel(nullptr, 0); });
    // Clearing m_Course makes the next round start with the tutorial. It is set again before this
    // round is left, so that later rounds start on a plain board.
    data->m_Course = false;
    GameManager::Instance()->GameStart(0);
    Settle(1.5f);
    CheckHere("tutorial");
    data->m_Course = true;
    GameManager::Instance()->GamePause();
    Settle();
    GameManager::Instance()->PuaseHome();
    Settle();
    GameManager::Instance()->GameStart(1);
    Settle(1.5f);
    CheckHere("playing the hard mode");
    GameManager::Instance()->GamePause();
    Settle();
    GameManager::Instance()->PuaseHome();
    Settle();
}

// The ads-on walk has to come first, because AdBlock(true) is not undone here. Any panel of the
// scene that no step has shown fails the test at the end.
void ScreenWalkTest::WalkEverything(int coins) {
    Start(coins);
    // The ranking shows a full top 10 of long scores in the normal mode and one round in the
    // hard mode (the levels tab shows only with a round of its own); its challenge shows the
    // code-by-hand tip, the longest.
    AddRounds(book_, 0,
              {9876543, 8765432, 7654321, 6543210, 5432109, 4321098, 3210987, 2109876, 1098765,
               987654, 876543});
    AddRounds(book_, 1, {123456});
    // The normal mode got eleven scores, one more than the top 10 holds. The book and the calls
    // are in place before home opens, so every ranking the walk opens reads them.
    ui->m_Ranking->m_Calls.book = [this] { return &book_; };
    ui->m_Ranking->m_Calls.challenge = [this](const records::RoundRecord&) {
        ui->ShowTip("CHALLENGENOCOPY", "ABCD-EFGH-JKMN");
    };
    // Game over answers a challenge, with the longest badge and the challenger's score.
    ui->m_GameOver->m_Marks->m_Standing = [] { return RoundStanding{true, 1, true, 0}; };
    RunSeconds(0.5f);
    CheckHere("load screen");
    // The walks tap home's buttons, so home must be open and at rest first. If it never is, the
    // assertion leaves this function and no further screen is walked.
    ASSERT_TRUE(RunUntil([this] { return IsOpenAndStill(ui->m_Home); }));
    WalkAdsState("ads on");
    WalkOnce();
    GameManager::Instance()->AdBlock(true);
    Settle();
    WalkAdsState("ads off");

    // Inactive panels are looked up too, since nearly all are closed by now. A panel added to the
    // scene therefore fails here until a walk shows it and calls CheckHere.
    for (GameShow* panel : app_.GetScene().FindComponents<GameShow>(true))
        EXPECT_TRUE(visited_.count(panel) != 0)
            << screen_walk::PathOf(&panel->Owner()) << " was never walked";
}
