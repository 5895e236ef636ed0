#include "game/misc/MessagePause.h"

#include "runtime/Stage.h"

MessagePause::MessagePause() : Message("Game Paused", "Press Space to continue") {}

void MessagePause::show(const std::string& picture) {
    Message::show(picture);
    if (content) content->x += 20;
    if (additional) additional->x += 20;
}

bool MessagePause::key(int keyCode) {
    namespace k = rt::key;
    if (!isOpen() || !onContinue) return false;
    // The pad arrives as keys: A as Z, B as C.
    if (keyCode != k::ENTER && keyCode != k::ESCAPE && keyCode != k::Z && keyCode != k::C) return false;
    onContinue();
    return true;
}
