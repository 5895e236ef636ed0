#include <gtest/gtest.h>

#include "platform/services/KeyBindings.h"

namespace svc {
namespace {

TEST(KeyBindingsTest, TheLevelSeesEachKeyAsTheKeyItsActionIsKnownBy) {
    KeyBindings k;
    ASSERT_TRUE(k.bind(KeyBindings::JUMP, 0, 'K'));  // Z given away
    ASSERT_TRUE(k.bind(KeyBindings::LEFT, 1, 'J'));
    struct Case {
        int pressed, level;
    };
    const Case cases[] = {
        {'K', 'Z'},  // the new jump key jumps
        {'A', 'Z'},  // the second jump key is untouched
        {'Z', 0},  // the old one does nothing now
        {'J', 37},  // a second key for walking left
        {37, 37},
        {'X', 'X'},  {'S', 'X'},  // stone, either key
        {'Q', 'Q'},  // keys nobody uses pass as they are
        {27, 27},  // Escape is never moved
    };
    for (const Case& c : cases) EXPECT_EQ(k.levelKey(c.pressed), c.level) << KeyBindings::keyName(c.pressed);
    EXPECT_EQ(KeyBindings().levelKey('Z'), 'Z');
    EXPECT_EQ(KeyBindings().levelKey('A'), 'Z');
}

TEST(KeyBindingsTest, AKeyAlreadyInUseOrKeptByTheMenusIsRefusedWithAReason) {
    KeyBindings k;
    struct Case {
        int action, slot, code;
        const char* refusal;
    };
    const Case cases[] = {
        {KeyBindings::JUMP, 0, 'X', "X is already used for Throw a stone"},
        {KeyBindings::JUMP, 1, 'Z', "Z is already used for Jump"},  // its own other key
        {KeyBindings::PAUSE, 0, 13, "Return cannot be used"},
        {KeyBindings::PAUSE, 0, 27, "Escape cannot be used"},
        {KeyBindings::SOUND, 0, 122, "F11 cannot be used"},
        {KeyBindings::SOUND, 0, 0, "every action keeps a first key"},
        {KeyBindings::SOUND, 1, 0, ""},  // a second key may go
        {KeyBindings::SOUND, 0, 'M', ""},  // the key it has
        {KeyBindings::SOUND, 0, 'N', ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(k.refusal(c.action, c.slot, c.code), c.refusal) << KeyBindings::keyName(c.code);
        KeyBindings copy = k;
        EXPECT_EQ(copy.bind(c.action, c.slot, c.code), std::string(c.refusal).empty());
        if (!std::string(c.refusal).empty()) {
            EXPECT_EQ(copy, k);  // a refusal changes nothing
        }
        EXPECT_TRUE(copy.valid());
    }
    k.bind(KeyBindings::JUMP, 0, 'K');
    k.restoreDefaults();
    EXPECT_EQ(k, KeyBindings());
}

TEST(KeyBindingsTest, BindingsReadFromAFileAreCheckedWhole) {
    KeyBindings k;
    EXPECT_TRUE(k.valid());
    k.setKeys(KeyBindings::STONE, {'Z', 0});  // Z now jumps and throws
    EXPECT_FALSE(k.valid());
    k = KeyBindings();
    k.setKeys(KeyBindings::PAUSE, {0, 'P'});
    EXPECT_FALSE(k.valid());
    k = KeyBindings();
    k.setKeys(KeyBindings::PAUSE, {-4, 0});
    EXPECT_FALSE(k.valid());
}

}  // namespace
}  // namespace svc
