#pragma once

#include "platform/engine/System.h"
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"
#include "platform/input/Scancode.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace input {

/// The virtual controls the game reads: named axes (−1 … 1), named buttons and keys, each held, pressed this frame
/// or released this frame. Once per frame, at the start of the frame, it asks every source for its values; axes of
/// several sources add up and are clamped to −1 … 1; a button is held when any source holds it.
class InputSystem : public engine::System {
public:
    /// Makes a system, puts it into the world as a service and as a frame stage, and returns it.
    static std::shared_ptr<InputSystem> Install(engine::World& world);

    void AddSource(std::shared_ptr<InputSource> source);
    /// Drops a source; unknown sources are ignored.
    void RemoveSource(const InputSource* source);
    std::size_t sourceCount() const { return sources_.size(); }

    /// Sees each frame's input as it takes effect, the sources summed, before clamping (a replay's recorder).
    void SetTap(std::function<void(const InputFrame&)> tap) { tap_ = std::move(tap); }
    /// While set, this one source drives the controls (a replay playing back) and the other sources only feed
    /// the viewer's controls below. nullptr gives the controls back to the sources.
    void SetOverride(std::shared_ptr<InputSource> source) { override_ = std::move(source); }
    /// Reads only the viewer's controls (a paused replay): the game's controls stay as they are.
    void PollViewer(std::int64_t frame);
    /// The sources' keys and buttons that went down this frame while an override drives the game.
    bool ViewerKeyDown(Key key) const { return Has(viewerKeys_.down, key); }
    bool ViewerButtonDown(std::string_view name) const { return Has(viewerButtons_.down, name); }

    /// Reads every source for frame `frame`; what was held before becomes the previous frame's state.
    void Poll(std::int64_t frame);
    void PollInput(engine::World& world) override;

    /// The axis value, 0 for an axis no source reports.
    float GetAxis(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    /// By key name (see KeyFromName); false for an unknown name.
    bool GetKeyDown(std::string_view keyName) const;
    /// The key positions that went down this frame, in the order the sources report them.
    const std::vector<Scancode>& scancodesDown() const { return scancodesDown_; }
    /// Some key or virtual button (a key's or a pad's) went down this frame.
    bool AnyDown() const { return !keys_.down.empty() || !buttons_.down.empty() || !scancodesDown_.empty(); }

    /// A text field asks for the keyboard, for the next frame: then keys type (see textTyped) and move
    /// or press nothing but the pause button (Escape, to leave). Asked every frame while the field is up,
    /// so that the keyboard comes back by itself when it goes.
    void HoldTyping() { typingAsked_ = true; }
    /// The keyboard belongs to a text field this frame.
    bool typing() const { return typing_; }
    /// What was typed since the last frame (UTF-8), whether a field has the keyboard or not.
    const std::string& textTyped() const { return text_; }

private:
    template <class Name>
    struct States {
        std::set<Name, std::less<>> held, down, up;
    };

    template <class Set, class Name>
    static bool Has(const Set& s, const Name& n) {
        return s.find(n) != s.end();
    }

    std::vector<std::shared_ptr<InputSource>> sources_;
    std::shared_ptr<InputSource> override_;
    std::function<void(const InputFrame&)> tap_;
    States<std::string> viewerButtons_;
    States<Key> viewerKeys_;
    std::map<std::string, float, std::less<>> axes_;
    States<std::string> buttons_;
    States<Key> keys_;
    std::vector<Scancode> scancodesDown_;
    bool typingAsked_ = false;
    bool typing_ = false;
    std::string text_;
};

}  // namespace input
