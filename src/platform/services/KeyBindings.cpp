/*
 * Holds two key codes for each level action and translates a pressed key into the code the level
 * knows that action by. bind() changes a slot only when refusal() has no objection, so it cannot
 * bring in a reserved key or a duplicate; setKeys() skips that test, and valid() then has to go
 * over the whole table. INFO supplies the labels and defaults for every instance, while current()
 * hands out the one instance shared during a run.
 */
#include "platform/services/KeyBindings.h"

namespace svc {

namespace {
constexpr int ENTER = 13, ESCAPE = 27, TAB = 9, BACKSPACE = 8, SPACE = 32;
constexpr int LEFT_ARROW = 37, UP_ARROW = 38, RIGHT_ARROW = 39, DOWN_ARROW = 40;
constexpr int F1 = 112, F12 = 123;

// Rows must stay in the order of the Action enum, since they are looked up by action number. The
// first default is more than a starting value: levelKey() returns it for whichever key the action
// has now.
const KeyBindings::Info INFO[KeyBindings::ACTIONS] = {
    {"left", "Walk left", {LEFT_ARROW, 0}},
    {"right", "Walk right", {RIGHT_ARROW, 0}},
    {"crouch", "Crouch", {DOWN_ARROW, 0}},
    {"jump", "Jump", {'Z', 'A'}},
    {"stone", "Throw a stone", {'X', 'S'}},
    {"fireball", "Throw a fireball", {'C', 'D'}},
    {"pause", "Pause", {SPACE, 0}},
    {"sound", "Sound on / off", {'M', 0}},
};

// Keys the menus, the window and the exit question keep for themselves.
bool reserved(int code) { return code == ENTER || code == ESCAPE || code == TAB || (code >= F1 && code <= F12); }
}  // namespace

const KeyBindings::Info& KeyBindings::info(int action) { return INFO[action]; }

KeyBindings::KeyBindings() {
    for (int a = 0; a < ACTIONS; ++a) keys_[std::size_t(a)] = INFO[a].defaults;
}

KeyBindings& KeyBindings::current() {
    static KeyBindings k;
    return k;
}

std::optional<int> KeyBindings::actionOf(int code) const {
    // Code 0 marks an empty slot. Without this test it would match the first action lacking a
    // second key, which is LEFT under the defaults.
    if (code == 0) return std::nullopt;
    for (int a = 0; a < ACTIONS; ++a)
        for (int k : keys_[std::size_t(a)])
            if (k == code) return a;
    return std::nullopt;
}

int KeyBindings::levelKey(int code) const {
    // Bindings are looked up before defaults, because one action's default may now serve another.
    // With jump moved from Z to K, K gives Z; Z then gives 0, or X if it was bound to the stone.
    if (auto a = actionOf(code)) return INFO[*a].defaults[0];
    for (const Info& i : INFO)
        for (int k : i.defaults)
            if (k == code) return 0;  // a default key given away: it does nothing now
    // A key that is neither bound nor a default passes through unchanged, as Escape does.
    return code;
}

std::string KeyBindings::refusal(int action, int slot, int code) const {
    if (action < 0 || action >= ACTIONS || slot < 0 || slot > 1) return "no such key";
    if (code == 0) return slot == 0 ? "every action keeps a first key" : "";
    if (reserved(code) || code == BACKSPACE) return keyName(code) + " cannot be used";
    if (auto a = actionOf(code)) {
        // Binding a slot to the key it already has is allowed, but the action's other slot counts
        // as taken: with jump on Z and A, Z is refused for the second slot.
        if (*a == action && keys_[std::size_t(action)][std::size_t(slot)] == code) return "";
        return keyName(code) + " is already used for " + INFO[*a].label;
    }
    return "";
}

bool KeyBindings::bind(int action, int slot, int code) {
    if (!refusal(action, slot, code).empty()) return false;
    keys_[std::size_t(action)][std::size_t(slot)] = code;
    return true;
}

bool KeyBindings::valid() const {
    for (int a = 0; a < ACTIONS; ++a) {
        const Keys& k = keys_[std::size_t(a)];
        if (k[0] == 0) return false;
        for (int code : k) {
            // Several actions may lack a second key, so 0 is left out of the duplicate count.
            if (code == 0) continue;
            if (code < 0 || code > 255 || reserved(code) || code == BACKSPACE) return false;
            // The count runs over the whole table and includes the slot being checked, so 1 means
            // unique. A key in both slots of one action gives 2 and fails too.
            int uses = 0;
            for (const Keys& other : keys_)
                for (int o : other) uses += o == code;
            if (uses != 1) return false;
        }
    }
    return true;
}

std::string KeyBindings::keyName(int code) {
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, char(code));
    // Function keys are numbered from F1, so 116 becomes 116 - 112 + 1, "F5".
    if (code >= F1 && code <= F12) return "F" + std::to_string(code - F1 + 1);
    if (code >= 96 && code <= 105) return "Keypad " + std::to_string(code - 96);
    switch (code) {
        case 0:
            return "none";
        case SPACE:
            return "Space";
        case LEFT_ARROW:
            return "Left";
        case RIGHT_ARROW:
            return "Right";
        case UP_ARROW:
            return "Up";
        case DOWN_ARROW:
            return "Down";
        case ENTER:
            return "Return";
        case ESCAPE:
            return "Escape";
        case TAB:
            return "Tab";
        case BACKSPACE:
            return "Backspace";
        case 16:
            return "Shift";
        case 17:
            return "Ctrl";
        case 18:
            return "Alt";
        case 19:
            return "Pause";
        case 33:
            return "Page Up";
        case 34:
            return "Page Down";
        case 35:
            return "End";
        case 36:
            return "Home";
        case 46:
            return "Delete";
        default:
            return "Key " + std::to_string(code);
    }
}

}  // namespace svc
