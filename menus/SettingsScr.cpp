/*
 * Builds the settings window in code and keeps what it shows in step with the kept settings. Build
 * makes the tabs, the four pages and the bottom buttons, and fills labels_ and choices_; a
 * button's listener changes a setting, and Refresh then rewrites texts and colours from those
 * lists and the current values. Choosing a key spans frames: ChooseKey sets waiting_, Update
 * watches the keyboard, and TakeKey binds the key or gives up. While the window lives, the menu's
 * own navigator is disabled, and OnDestroy enables it again.
 */
#include "menus/SettingsScr.h"

#include "core/GeneralScr.h"
#include "core/LangTable.h"
#include "core/MenuNavigation.h"
#include "core/Settings.h"
#include "menus/MenuNavigatorScr.h"
#include "platform/engine/DisplayControl.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyNames.h"
#include "platform/input/PadSeats.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "toolkit/SharedObjects.h"

#include <spdlog/spdlog.h>

#include <tuple>

namespace holdout {

namespace {
namespace settingsscreen {

// The texts of the "lang" table.
constexpr std::int32_t kTitle = 900, kTabGeneral = 901, kTabKeys1 = 902, kTabKeys2 = 903, kTabPads = 904;
constexpr std::int32_t kLanguage = 905, kMusic = 906, kEffects = 907, kDisplay = 908, kWindow = 909,
                       kFullscreen = 910, kFps = 911, kOn = 912, kOff = 913, kDefaults = 914, kBack = 915,
                       kPressKey = 916, kSwapped = 917, kReserved = 918, kNoPads = 919, kPlayer = 920,
                       kKeysReset = 921, kPadsHint = 922, kCancelled = 924, kTaken = 925;
constexpr std::int32_t kRussian = 926, kEnglish = 927;
/// "Move left" is kFirstAction, the other actions follow in their order.
constexpr std::int32_t kFirstAction = 930;

constexpr engine::Color kButtonColour = engine::Color::rgb8(0x4F, 0x5B, 0x66);
constexpr engine::Color kChosenColour = engine::Color::rgb8(0xF2, 0xC9, 0x4C);
constexpr engine::Color kStepOff = engine::Color::rgb8(0x2C, 0x34, 0x3D);
constexpr engine::Color kStepOn = engine::Color::rgb8(0x27, 0xAE, 0x60);
constexpr engine::Color kLight = engine::Color::rgb8(0xFF, 0xFF, 0xFF);
constexpr engine::Color kDark = engine::Color::rgb8(0x1B, 0x24, 0x30);
constexpr engine::Color kTitleColour = engine::Color::rgb8(0xF2, 0xC9, 0x4C);

// Heights in the window, with larger values higher up. Seven rows of keys end at 175 - 6 * 58 =
// -173, which leaves room above the message line at -238; another row would come down to -231 and
// run into it.
constexpr float kTabsY = 255, kFirstRowY = 175, kRowStep = 58, kMessageY = -238, kBottomY = -298;
constexpr int kRowsPerColumn = 7;
constexpr int kVolumeSteps = 10;
constexpr int kPadPlayers = 4;

}  // namespace settingsscreen
}  // namespace

namespace ss = settingsscreen;

// ----- hooks -----

void SettingsScr::Start() {
    // The menu's own navigation rests while the window is up; this window brings its own.
    if (engine::GameObject* canvas = SharedObjects::Canvas(world())) {
        // Only a navigator that is enabled and sits on another object is put to rest. One that was
        // already off is not remembered, so OnDestroy will not switch it on, and this window's own
        // is left working.
        auto* navigator = dynamic_cast<engine::Component*>(canvas->GetComponent<MenuNavigation>());
        if (navigator != nullptr && navigator->enabled() && &navigator->gameObject() != &gameObject()) {
            navigator->setEnabled(false);
            restingNavigator_ = navigator;
            // Its frame would stay where it was, behind this window; it shows again once the menu's keys do.
            if (auto* menu = dynamic_cast<MenuNavigatorScr*>(navigator)) {
                if (engine::GameObject* frame = menu->FocusFrame.get()) frame->SetActive(false);
            }
        }
    }
    // ShowPage works on the pages and lists that Build fills, so the order matters; its Refresh
    // also gives the new labels their first texts.
    Build();
    ShowPage(Page::General);
}

void SettingsScr::Update() {
    // The display may change without a click here: F11, the browser's own Escape, or a full screen entered a
    // frame after the click that asked for it. The highlighted choice follows what the display is.
    if (shownFullscreen_ != fullscreenNow()) Refresh();
    if (waiting_) {
        const auto* input = world().service<input::InputSystem>();
        // The press that chose the action is not the key chosen.
        if (input == nullptr || world().clock().frameCount() <= waiting_->sinceFrame) return;
        // With several keys down at once the first in the list is taken. TakeKey clears waiting_,
        // so one choice takes one key.
        if (!input->scancodesDown().empty()) TakeKey(input->scancodesDown().front());
        return;
    }
    if (page_ == Page::Pads) RefreshPads();
}

// Runs however the window goes away, not just through Close, so the menu gets its keys back. The
// reference is empty when Start put nothing to rest.
void SettingsScr::OnDestroy() {
    if (engine::Component* navigator = restingNavigator_.get()) navigator->setEnabled(true);
}

// ----- commands -----

void SettingsScr::ShowPageCommand(const std::string& page) {
    // The text must match a page number exactly: "2" opens the third tab's page, while "02" or "4"
    // only logs a warning.
    for (int i = 0; i < static_cast<int>(Page::Count); ++i) {
        if (page == std::to_string(i)) return ShowPage(static_cast<Page>(i));
    }
    spdlog::warn("Settings: no page \"{}\"", page);
}

void SettingsScr::Close() {
    // A second call, once the window is marked destroyed, neither clicks nor destroys again.
    if (destroyed()) return;
    if (GeneralScr* general = GeneralScr::Of(world())) general->PlayClick();
    world().Destroy(&gameObject());
}

void SettingsScr::ShowPage(Page page) {
    // Changing the page gives up a key choice in progress; without this the next key would be
    // bound from a page that no longer shows it, and the navigator would stay off.
    if (waiting_) {
        waiting_.reset();
        HoldNavigation(false);
    }
    page_ = page;
    message_.clear();
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (engine::GameObject* p = pages_[i].get()) p->SetActive(i == static_cast<std::size_t>(page));
    }
    if (engine::GameObject* d = defaultsButton_.get()) d->SetActive(page == Page::Keys1 || page == Page::Keys2);
    // No pad count can equal this value, so the next RefreshPads writes its rows even if the
    // number of pads is unchanged.
    padsShown_ = static_cast<std::size_t>(-1);
    if (page == Page::Pads) RefreshPads();
    Refresh();
}

// Begins the wait for a key; nothing is bound yet. The frame number makes Update start reading in
// a later frame, and the navigator is held so that an arrow or Enter can be chosen without also
// moving or pressing the focus. Pressing another key button meanwhile just moves the wait to that
// action.
void SettingsScr::ChooseKey(int player, input::PlayerAction action) {
    waiting_ = Waiting{player, action, world().clock().frameCount()};
    message_ = Text(ss::kPressKey);
    HoldNavigation(true);
    Refresh();
}

// BuildKeys gives the buttons these names and Refresh finds them again by the same names, so both
// must go through here.
std::string SettingsScr::KeyButtonName(int player, input::PlayerAction action) {
    return "Key" + std::to_string(player) + "_" + std::string(input::ActionName(action));
}

// ----- the choice of a key -----

void SettingsScr::TakeKey(std::int32_t scancode) {
    // Copied before the reset, as the player and the action are still needed below.
    const Waiting w = *waiting_;
    waiting_.reset();
    HoldNavigation(false);
    const std::string action = ActionText(w.action);
    // Escape is tested before IsBindable, so it reads as a cancel and not as a reserved key.
    // Neither of these two branches changes a binding.
    if (scancode == input::scancode::kEscape) {
        message_ = Text(ss::kCancelled);
    } else if (!input::KeyBindings::IsBindable(scancode)) {
        message_ = LangTable::Fill(Text(ss::kReserved), {input::KeyNames::NameIn(world(), scancode)});
    } else {
        const input::KeyBindings::Change change = settings().Bind(w.player, w.action, scancode);
        const std::string key = input::KeyNames::NameIn(world(), scancode);
        // The key already served another action, which gets this action's previous key in
        // exchange. The values fill the text in this order: the new key, the other action, its
        // player, the key handed over.
        if (change.swappedWith) {
            message_ = LangTable::Fill(Text(ss::kSwapped), {key, ActionText(change.swappedWith->action),
                                                  std::to_string(change.swappedWith->player),
                                                  input::KeyNames::NameIn(world(), change.previous)});
        } else {
            message_ = LangTable::Fill(Text(ss::kTaken), {key, action});
        }
    }
    Refresh();
}

// Acts on the navigator of this window's own object, not on the menu's one in restingNavigator_.
void SettingsScr::HoldNavigation(bool hold) {
    if (auto* navigator = gameObject().GetComponent<MenuNavigatorScr>()) navigator->setEnabled(!hold);
}

// ----- building -----

Settings& SettingsScr::settings() {
    if (Settings* s = world().service<Settings>()) return *s;
    // A world without kept settings (a test, a tool): these last as long as the world.
    auto made = std::make_shared<Settings>();
    // Registered in the world, so that later calls find this same object and changes are not lost
    // between them.
    world().SetService(made);
    return *made;
}

engine::GameObject& SettingsScr::Element(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                                         engine::Vector2 size) {
    engine::GameObject& o = world().CreateObject(name, &parent.transform());
    auto& rect = o.AddComponent<ui::RectTransform>();
    rect.setSizeDelta(size);
    rect.setAnchoredPosition(at);
    return o;
}

// Remembers the label with its text number and leaves the text itself to Refresh, which is how a
// change of language reaches it. Number 0 marks a label whose text is written elsewhere; Refresh
// skips it in the loop over labels_.
ui::Text& SettingsScr::MakeLabel(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                                 engine::Vector2 size, std::int32_t textNumber, std::int32_t fontSize, bool centred) {
    engine::GameObject& o = Element(parent, name, at, size);
    auto& text = o.AddComponent<ui::Text>();
    text.fontSize = fontSize;
    text.alignment = centred ? ui::TextAlignment::MiddleCenter : ui::TextAlignment::MiddleLeft;
    text.color = ss::kLight;
    // The label covers its button, so it must let clicks through to it.
    text.raycastTarget = false;
    labels_.push_back({&text, textNumber});
    return text;
}

engine::GameObject& SettingsScr::MakeButton(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                                            engine::Vector2 size, std::int32_t textNumber,
                                            std::function<void()> onClick) {
    engine::GameObject& o = Element(parent, name, at, size);
    o.AddComponent<ui::Image>().color = ss::kButtonColour;
    auto& button = o.AddComponent<ui::Button>();
    button.onClick.AddListener(*this, std::move(onClick));
    auto& label = MakeLabel(o, name + "Tx", {}, {0, 0}, textNumber, 24, true);
    // Anchors in opposite corners with a size of zero stretch the label over the whole button,
    // whatever the button's size.
    auto* rect = label.gameObject().GetComponent<ui::RectTransform>();
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    return o;
}

// Creates everything once; later changes only recolour, rewrite, show or hide these objects. The
// index i ties a tab, its page object and its Page value together, so the two arrays here must
// keep the order of the Page values.
void SettingsScr::Build() {
    engine::GameObject& me = gameObject();
    MakeLabel(me, "TitleTx", {0, 305}, {800, 56}, ss::kTitle, 40, true).color = ss::kTitleColour;
    const std::array<std::int32_t, 4> tabTexts = {ss::kTabGeneral, ss::kTabKeys1, ss::kTabKeys2, ss::kTabPads};
    const std::array<const char*, 4> pageNames = {"GeneralPage", "Keys1Page", "Keys2Page", "PadsPage"};
    for (std::size_t i = 0; i < tabTexts.size(); ++i) {
        const Page page = static_cast<Page>(i);
        // The four tabs stand at -450, -150, 150 and 450, with gaps of 20 between their 280 wide
        // buttons.
        const float x = -450.0f + 300.0f * static_cast<float>(i);
        tabs_[i] = &MakeButton(me, "Tab" + std::to_string(i), {x, ss::kTabsY}, {280, 54}, tabTexts[i],
                               [this, page] { ShowPage(page); });
        // Each choice pairs a button with a test that Refresh runs again every time, so no
        // highlight is stored that could go stale.
        choices_.push_back({tabs_[i], [this, page] { return page_ == page; }});
        // All pages lie in the same place; ShowPage leaves one of them active.
        pages_[i] = &Element(me, pageNames[i], {0, 0}, {1240, 700});
    }
    BuildGeneral(*pages_[0].get());
    // Player 1's keys go on page 1 and player 2's on page 2, and Refresh relies on this when it
    // uses the player number as the page index.
    BuildKeys(*pages_[1].get(), 1);
    BuildKeys(*pages_[2].get(), 2);
    BuildPads(*pages_[3].get());

    // Made with number 0, as its text comes from message_ at each Refresh.
    messageText_ = &MakeLabel(me, "MessageTx", {0, ss::kMessageY}, {1160, 40}, 0, 22, true);
    messageText_->color = ss::kTitleColour;
    defaultsButton_ = &MakeButton(me, "DefaultsBt", {-250, ss::kBottomY}, {320, 58}, ss::kDefaults, [this] {
        settings().ResetKeys();
        message_ = Text(ss::kKeysReset);
        Refresh();
    });
    backButton_ = &MakeButton(me, "BackBt", {250, ss::kBottomY}, {320, 58}, ss::kBack, [this] { Close(); });

    if (auto* navigator = me.GetComponent<MenuNavigatorScr>()) {
        navigator->FirstSelected = tabs_[0].get();
        navigator->BackBt = backButton_.get();
        // The focus frame is drawn last, over everything built here.
        if (engine::GameObject* frame = navigator->FocusFrame.get()) {
            // Taking the frame out and putting it back makes it the last child. The false keeps
            // its local placement instead of its place in the world.
            frame->transform().SetParent(nullptr, false);
            frame->transform().SetParent(&me.transform(), false);
        }
    }
}

void SettingsScr::BuildGeneral(engine::GameObject& page) {
    const float labelX = -400, y0 = ss::kFirstRowY;
    // Five rows, 72 apart: row(0) is at 175 and row(4) at 175 - 288 = -113.
    auto row = [&](int n) { return y0 - 72.0f * static_cast<float>(n); };

    MakeLabel(page, "LanguageTx", {labelX, row(0)}, {300, 52}, ss::kLanguage, 28, false);
    for (const auto& [code, text, x] : {std::tuple{"ru", ss::kRussian, 60.0f}, std::tuple{"en", ss::kEnglish, 330.0f}}) {
        // A copy of its own for each button: the listener and the test run long after the loop
        // variables are gone.
        const std::string c = code;
        auto& b = MakeButton(page, std::string("Lang_") + code, {x, row(0)}, {250, 52}, text,
                             [this, c] { settings().SetLanguage(world(), c); });
        choices_.push_back({&b, [this, c] {
                                // The highlight follows the language the general controller is
                                // using; with no controller neither button is lit.
                                const GeneralScr* g = GeneralScr::Of(world());
                                return g != nullptr && g->lang_os == c;
                            }});
    }
    BuildVolume(page, row(1), ss::kMusic, true);
    BuildVolume(page, row(2), ss::kEffects, false);

    MakeLabel(page, "DisplayTx", {labelX, row(3)}, {300, 52}, ss::kDisplay, 28, false);
    for (const auto& [full, text, x] : {std::tuple{false, ss::kWindow, 60.0f}, std::tuple{true, ss::kFullscreen, 330.0f}}) {
        const bool on = full;
        auto& b = MakeButton(page, on ? "FullscreenBt" : "WindowBt", {x, row(3)}, {250, 52}, text,
                             [this, on] { settings().SetFullscreen(world(), on); Refresh(); });
        // Compares with the display's real state, so a full screen that was refused or is still to
        // come is not shown as chosen.
        choices_.push_back({&b, [this, on] { return fullscreenNow() == on; }});
    }
    MakeLabel(page, "FpsTx", {labelX, row(4)}, {300, 52}, ss::kFps, 28, false);
    for (const auto& [show, text, x] : {std::tuple{true, ss::kOn, 60.0f}, std::tuple{false, ss::kOff, 330.0f}}) {
        const bool on = show;
        auto& b = MakeButton(page, on ? "FpsOnBt" : "FpsOffBt", {x, row(4)}, {250, 52}, text,
                             [this, on] { settings().SetShowFps(on); Refresh(); });
        choices_.push_back({&b, [this, on] { return settings().values().showFps == on; }});
    }
}

// Builds one volume row for either music or effects. The two lambdas hide which of them it is, and
// the buttons copy them, since they outlive this call. Each setter call is followed by a Refresh,
// which lights the steps and rewrites the percentage.
void SettingsScr::BuildVolume(engine::GameObject& page, float y, std::int32_t title, bool music) {
    const std::string name = music ? "Music" : "Effects";
    MakeLabel(page, name + "Tx", {-400, y}, {300, 52}, title, 28, false);
    auto current = [this, music] { return music ? settings().values().musicVolume : settings().values().effectsVolume; };
    auto set = [this, music](std::int32_t percent) {
        if (music) settings().SetMusicVolume(world(), percent);
        else settings().SetEffectsVolume(world(), percent);
        Refresh();
    };
    auto& minus = MakeButton(page, name + "Down", {-120, y}, {52, 52}, 0, [current, set] {
        set(current() - 10);
    });
    // Written straight into the label; its number is 0, so Refresh leaves the sign alone.
    minus.GetComponentInChildren<ui::Text>(true)->text = "−";
    for (int step = 1; step <= ss::kVolumeSteps; ++step) {
        // Step 1 stands for 10 % at x = -70 and step 10 for 100 % at x = 290, between the minus
        // and plus buttons. "Step" in the name also matters: Refresh picks the bar's colours by
        // it.
        const std::int32_t percent = step * 10;
        auto& b = MakeButton(page, name + "Step" + std::to_string(percent), {-110.0f + 40.0f * static_cast<float>(step), y},
                             {34, 40}, 0, [set, percent] { set(percent); });
        // A step is lit when the volume reaches it, so 40 % lights the first four and the row
        // reads as a bar.
        choices_.push_back({&b, [current, percent] { return current() >= percent; }});
    }
    auto& plus = MakeButton(page, name + "Up", {340, y}, {52, 52}, 0, [current, set] { set(current() + 10); });
    plus.GetComponentInChildren<ui::Text>(true)->text = "+";
    ui::Text& value = MakeLabel(page, name + "ValueTx", {460, y}, {140, 52}, 0, 28, false);
    (music ? musicValue_ : effectsValue_) = &value;
}

// Lays the actions out in two columns of seven. Action 9, counted from 0, has column 9 / 7 = 1 and
// row 9 % 7 = 2, so its height is 175 - 2 * 58 = 59. All actions past the first column share the
// second x, so this grid holds 14 without overlap.
void SettingsScr::BuildKeys(engine::GameObject& page, int player) {
    const auto actions = input::AllPlayerActions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const input::PlayerAction action = actions[i];
        const int column = static_cast<int>(i) / ss::kRowsPerColumn;
        const float y = ss::kFirstRowY - ss::kRowStep * static_cast<float>(static_cast<int>(i) % ss::kRowsPerColumn);
        const float x = column == 0 ? -600.0f : 20.0f;
        // The text number comes from the position in the list, while ActionText uses the action's
        // own value; both name the same action only while the list keeps the order of those
        // values. Positions are centres: the label spans x to x + 340, the button x + 360 to x +
        // 580.
        MakeLabel(page, "Action" + std::to_string(player) + "_" + std::string(input::ActionName(action)),
                  {x + 170, y}, {340, 50}, ss::kFirstAction + static_cast<std::int32_t>(i), 24, false);
        MakeButton(page, KeyButtonName(player, action), {x + 470, y}, {220, 50}, 0,
                   [this, player, action] { ChooseKey(player, action); });
    }
}

// Makes a fixed row for each of the four possible pads; RefreshPads fills and hides them. Row n
// stands for the nth connected pad, not for player n, so the listener looks the pad up at the time
// of the press.
void SettingsScr::BuildPads(engine::GameObject& page) {
    MakeLabel(page, "PadsHintTx", {0, ss::kFirstRowY}, {1100, 50}, ss::kPadsHint, 24, true);
    for (int n = 1; n <= ss::kPadPlayers; ++n) {
        const float y = ss::kFirstRowY - 80.0f * static_cast<float>(n);
        MakeLabel(page, "PadName" + std::to_string(n), {-200, y}, {600, 56}, 0, 26, false);
        padButtons_.emplace_back(&MakeButton(page, "Pad" + std::to_string(n), {300, y}, {260, 56}, 0, [this, n] {
            auto* seats = world().service<input::PadSeats>();
            if (seats == nullptr) return;
            const auto pads = seats->pads();
            // The pad may have gone since the row was last drawn.
            if (static_cast<std::size_t>(n) > pads.size()) return;
            const int from = pads[static_cast<std::size_t>(n - 1)].player;
            // Moves on to the next player and wraps round: 1 goes to 2, and 4 goes to 4 % 4 + 1 =
            // 1.
            seats->Move(from, from % ss::kPadPlayers + 1);
            // The seats are read again after the move, so the stored order is the new one: entry 0
            // is player 1's pad id, and a player without a pad keeps an empty entry. The index
            // needs player numbers from 1 to 4.
            std::vector<std::string> order(ss::kPadPlayers);
            for (const auto& pad : seats->pads()) order[static_cast<std::size_t>(pad.player - 1)] = pad.id;
            settings().SetPads(std::move(order));
            // A move leaves the number of pads as it was, so RefreshPads would otherwise see
            // nothing to do.
            padsShown_ = static_cast<std::size_t>(-1);
            RefreshPads();
        }));
    }
}

// ----- showing -----

void SettingsScr::RefreshPads() {
    const auto* seats = world().service<input::PadSeats>();
    const std::vector<input::PadSeats::Pad> pads = seats != nullptr ? seats->pads() : std::vector<input::PadSeats::Pad>{};
    if (pads.size() == padsShown_) return;  // written again only when a pad comes, goes or moves
    padsShown_ = pads.size();
    engine::GameObject* page = pages_[static_cast<std::size_t>(Page::Pads)].get();
    for (int n = 1; n <= ss::kPadPlayers; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const bool shown = i < pads.size();
        if (engine::GameObject* b = padButtons_[i].get()) {
            b->SetActive(shown);
            if (shown) b->GetComponentInChildren<ui::Text>(true)->text = Text(ss::kPlayer) + " " + std::to_string(pads[i].player);
        }
        engine::Transform* name = page != nullptr ? page->transform().Find("PadName" + std::to_string(n)) : nullptr;
        if (auto* label = name != nullptr ? name->gameObject().GetComponent<ui::Text>() : nullptr) {
            // With no pads at all the first row carries the notice and the others are blank.
            label->text = shown ? pads[i].name : (i == 0 ? Text(ss::kNoPads) : std::string());
        }
    }
}

// The kept setting stands in only where the world has no display service.
bool SettingsScr::fullscreenNow() {
    const auto* display = world().service<engine::DisplayControl>();
    return display != nullptr ? display->fullscreen() : settings().values().fullscreen;
}

// Rewrites all that can change from the current state, so callers change a setting or message_
// first and then call this. It may run at any time after Build and changes no setting.
void SettingsScr::Refresh() {
    // Noted here so that Update sees no difference until the display changes again.
    shownFullscreen_ = fullscreenNow();
    for (const Label& l : labels_) {
        if (ui::Text* t = l.text.get(); t != nullptr && l.number != 0) t->text = Text(l.number);
    }
    for (const Choice& c : choices_) {
        engine::GameObject* b = c.button.get();
        if (b == nullptr) continue;
        const bool on = c.chosen();
        if (auto* image = b->GetComponent<ui::Image>()) {
            // Volume steps have a colour pair of their own; other choices use the yellow and grey
            // of ordinary buttons.
            const bool step = b->name().find("Step") != std::string::npos;
            image->color = step ? (on ? ss::kStepOn : ss::kStepOff) : on ? ss::kChosenColour : ss::kButtonColour;
        }
        if (auto* text = b->GetComponentInChildren<ui::Text>(true)) text->color = on ? ss::kDark : ss::kLight;
    }
    const GameSettings& v = settings().values();
    if (ui::Text* t = musicValue_.get()) t->text = std::to_string(v.musicVolume) + " %";
    if (ui::Text* t = effectsValue_.get()) t->text = std::to_string(v.effectsVolume) + " %";
    for (int player = 1; player <= input::kKeyboardPlayers; ++player) {
        engine::GameObject* page = pages_[static_cast<std::size_t>(player)].get();
        for (input::PlayerAction action : input::AllPlayerActions()) {
            engine::Transform* b = page != nullptr ? page->transform().Find(KeyButtonName(player, action)) : nullptr;
            auto* label = b != nullptr ? b->gameObject().GetComponentInChildren<ui::Text>(true) : nullptr;
            if (label == nullptr) continue;
            // The button waiting for its key shows "…" in the chosen colours; the others show the
            // key bound now, so both sides of a swap are updated in one pass.
            const bool asked = waiting_ && waiting_->player == player && waiting_->action == action;
            label->text = asked ? "…" : input::KeyNames::NameIn(world(), v.keys.key(player, action));
            if (auto* image = b->gameObject().GetComponent<ui::Image>()) image->color = asked ? ss::kChosenColour : ss::kButtonColour;
            label->color = asked ? ss::kDark : ss::kLight;
        }
    }
    if (ui::Text* t = messageText_.get()) t->text = message_;
    // The pad rows hold words from the language table, which can change while the number of pads
    // does not, so they are marked for rewriting.
    padsShown_ = static_cast<std::size_t>(-1);
    if (page_ == Page::Pads) RefreshPads();
}

// Without a general controller the texts come out empty instead of failing.
std::string SettingsScr::Text(std::int32_t number) const {
    const GeneralScr* general = GeneralScr::Of(world());
    return general != nullptr ? general->Text(number) : std::string();
}

std::string SettingsScr::ActionText(input::PlayerAction action) const {
    return Text(ss::kFirstAction + static_cast<std::int32_t>(action));
}

// The command "ShowPage" leads to ShowPageCommand, which takes the page as text; ShowPage itself
// takes a Page and is called from code.
void SettingsScr::Register(engine::Registry& r) {
    r.Add<SettingsScr>("SettingsScr")
        .method("ShowPage", &SettingsScr::ShowPageCommand)
        .method("Close", &SettingsScr::Close);
}

}  // namespace holdout
