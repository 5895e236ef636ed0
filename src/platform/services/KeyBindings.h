#pragma once
// The keyboard keys of the level's actions, as the player set them on the options screen.
//
// Each action has two keys (the second may be none). In a level a pressed key becomes the key the
// game knows the action by (its first default key, e.g. jump is Z), so no rule of the game changes;
// a default key the player moved away from does nothing there. Menus read the keys as pressed.
// Escape (the exit question) and F11 (fullscreen) stay where they are, as do the menus' own keys.
#include <array>
#include <optional>
#include <string>

namespace svc {

class KeyBindings {
public:
    enum Action { LEFT, RIGHT, CROUCH, JUMP, STONE, FIREBALL, PAUSE, SOUND, ACTIONS };
    using Keys = std::array<int, 2>;  // game key codes; 0: none

    struct Info {
        const char* id;  // the name in the settings file
        const char* label;  // what the options screen shows
        Keys defaults;
    };
    static const Info& info(int action);

    KeyBindings();  // the defaults
    const Keys& keys(int action) const { return keys_[std::size_t(action)]; }
    // The action `code` is bound to, if any.
    std::optional<int> actionOf(int code) const;
    // What the level sees for a pressed key.
    int levelKey(int code) const;

    // Why `code` cannot go to (action, slot): a reserved key, or one another action or slot already
    // has ("X is already used for Stone"). Empty when it can.
    std::string refusal(int action, int slot, int code) const;
    // Sets the key when refusal() is empty; false otherwise. Code 0 clears a second key.
    bool bind(int action, int slot, int code);
    void restoreDefaults() { *this = KeyBindings(); }
    // Sets both keys of an action unchecked, for bindings read from a file: check valid() after.
    void setKeys(int action, const Keys& keys) { keys_[std::size_t(action)] = keys; }
    // Every action keeps a first key and no key serves two: what bind() guarantees, checked for
    // bindings read from a file.
    bool valid() const;

    // The bindings in use this run (the level reads them, the options screen changes them).
    static KeyBindings& current();
    // A key's name as a player reads it: "Z", "Space", "Left", "F5", "Key 123".
    static std::string keyName(int code);

    bool operator==(const KeyBindings& o) const { return keys_ == o.keys_; }
    bool operator!=(const KeyBindings& o) const { return !(*this == o); }

private:
    std::array<Keys, ACTIONS> keys_;
};

}  // namespace svc
