#pragma once

#include "core/LanguageFollower.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Vector2.h"
#include "platform/input/PlayerAction.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Button;
class Text;
}

namespace holdout {

class Settings;

/// The Settings window, over the main menu or the pause window: four pages behind tabs.
///   General: the language (applied at once to every text of the scene), the music and effects volumes
///   (0–100 % in steps of 10: minus, ten steps, plus), window or full screen, the frame-rate counter.
///   Keys of player 1 and of player 2: one button per action shows its key; pressing it waits for the next key
///   (Escape cancels) and takes it; a key another action had is swapped with it, and the line at the bottom says
///   so. Defaults gives every action its first key back.
///   Pads: each connected pad with its name and the player it drives; pressing it moves it to the next player.
/// It builds its page elements itself on start, from the action list. Works by pointer, and by keys and pads
/// through the MenuNavigatorScr on the same object, which it holds off while it waits for a key; the menu's own
/// navigation rests while the window is up. Back (or Escape) closes it.
class SettingsScr : public engine::Component, public LanguageFollower {
public:
    enum class Page { General, Keys1, Keys2, Pads, Count };

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    /// Every text again in the new language; the line at the bottom, in the old one, goes.
    void RefreshTexts() override {
        message_.clear();
        Refresh();
    }

    // ----- Commands callable by name -----
    /// "0" General, "1" and "2" the keys of that player, "3" the pads.
    void ShowPageCommand(const std::string& page);
    void Close();

    // ----- For the buttons built here, and for tests -----
    void ShowPage(Page page);
    Page page() const { return page_; }
    /// Waits for the next key for that action of that player.
    void ChooseKey(int player, input::PlayerAction action);
    bool waitingForKey() const { return waiting_.has_value(); }
    /// The line at the bottom: what the last choice did.
    const std::string& message() const { return message_; }
    /// The element of an action's key on its page ("Key1_Fire"), and of other controls by name.
    static std::string KeyButtonName(int player, input::PlayerAction action);

    static void Register(engine::Registry& r);

private:
    struct Waiting {
        int player = 1;
        input::PlayerAction action = input::PlayerAction::Fire;
        std::int64_t sinceFrame = 0;
    };
    /// A label kept with the text number it shows (0: its text is set by Refresh).
    struct Label {
        engine::Ref<ui::Text> text;
        std::int32_t number = 0;
    };
    /// A button whose look says whether its choice is the one in force.
    struct Choice {
        engine::Ref<engine::GameObject> button;
        std::function<bool()> chosen;
    };

    Settings& settings();
    void Build();
    void BuildGeneral(engine::GameObject& page);
    void BuildVolume(engine::GameObject& page, float y, std::int32_t title, bool music);
    void BuildKeys(engine::GameObject& page, int player);
    void BuildPads(engine::GameObject& page);
    engine::GameObject& Element(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size);
    engine::GameObject& MakeButton(engine::GameObject& parent, const std::string& name, engine::Vector2 at,
                                   engine::Vector2 size, std::int32_t textNumber, std::function<void()> onClick);
    ui::Text& MakeLabel(engine::GameObject& parent, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                        std::int32_t textNumber, std::int32_t fontSize, bool centred);
    /// Writes every text and look from the settings as they are now.
    void Refresh();
    void RefreshPads();
    /// Whether the display is in full screen now (the settings' choice when there is no display).
    bool fullscreenNow();
    void TakeKey(std::int32_t scancode);
    void HoldNavigation(bool hold);
    std::string Text(std::int32_t number) const;
    std::string ActionText(input::PlayerAction action) const;

    Page page_ = Page::General;
    std::array<engine::Ref<engine::GameObject>, static_cast<std::size_t>(Page::Count)> pages_;
    std::array<engine::Ref<engine::GameObject>, static_cast<std::size_t>(Page::Count)> tabs_;
    std::vector<Label> labels_;
    std::vector<Choice> choices_;
    engine::Ref<ui::Text> musicValue_, effectsValue_, messageText_;
    engine::Ref<engine::GameObject> defaultsButton_, backButton_;
    std::vector<engine::Ref<engine::GameObject>> padButtons_;
    std::optional<Waiting> waiting_;
    std::string message_;
    engine::Ref<engine::Component> restingNavigator_;
    std::size_t padsShown_ = 0;
    /// The display mode the Window and Full screen choices show.
    std::optional<bool> shownFullscreen_;
};

}  // namespace holdout
