// Stones and fireballs fly level from the hand, so a goblin lower down is hit from a crouch: the
// desktop Instructions say so on the stone's line, and the Desert note on head shots says so for
// the keyboard and for the phone's pad.
#include <functional>

#include "game/item/HelpScore.h"
#include "screen/Instruction.h"
#include "kit/ui/MButton.h"
#include "screens/ScreenFixture.h"

namespace {

std::string allText(rt::DisplayObject& o) {
    std::string s;
    if (auto* t = dynamic_cast<rt::TextField*>(&o)) s += t->text() + "\n";
    if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&o))
        for (auto& ch : c->children()) s += allText(*ch);
    return s;
}

TEST_F(ScreenTest, TheDesktopInstructionsTellOfTheLowThrowTheNoteTooOnBothVariants) {
    launch();
    clickOn(*intro().helpBtn);
    auto* screen = dynamic_cast<Instruction*>(intro().screenOver());
    ASSERT_NE(screen, nullptr);
    runMs(600);
    ASSERT_TRUE(screen->filled());
    EXPECT_NE(allText(*screen).find("throw a stone (X or S), Down: low"), std::string::npos) << allText(*screen);

    for (bool phone : {false, true}) {
        GameValues::touchInput = phone;
        const std::string content = HelpScore().getContent();
        EXPECT_NE(content.find(phone ? "Hold the pad down and throw" : "Hold Down and throw"), std::string::npos)
            << content;
        EXPECT_NE(content.find("Goblins's head"), std::string::npos) << content;
    }
    GameValues::touchInput = false;
}

}  // namespace
