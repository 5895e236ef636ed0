#include "game/misc/MessagePause.h"

MessagePause::MessagePause() : Message("Game Paused", "Press Space to continue") {}

void MessagePause::show(const std::string& picture) {
    Message::show(picture);
    if (content) content->x += 20;
    if (additional) additional->x += 20;
}
