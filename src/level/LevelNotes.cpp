// The level's help notes and the exit key's presentation: the plain forms, which the level's
// lifecycle (its overlays and dark cover) builds on.
#include <memory>

#include "level/LevelPickups.h"
#include "level/MainGame.h"
#include "data/GameValues.h"
#include "game/item/Help.h"
#include "game/item/Note.h"
#include "kit/game/GameSprite.h"
#include "runtime/Runtime.h"

namespace {
const char kNote = 0;
const void* const NOTE = &kNote;
}  // namespace

void MainGame::showNote(const std::shared_ptr<Help>& note) {
    if (!note) return;
    if (noteCard_) closeNote();
    World::mode = HELP;
    GameSprite::mode = HELP;
    auto card = std::make_shared<Note>(*note);
    // Placed in the middle of the window, whatever the camera shows.
    card->x = -x + (GameValues::gameWidth - Note::WIDTH) / 2;
    card->y = -y + (GameValues::gameHeight - Note::HEIGHT) / 2;
    card->on(rt::ev::MOUSE_DOWN, NOTE, [this](rt::Event&) { closeNote(); });
    card->on(rt::ev::TOUCH_TAP, NOTE, [this](rt::Event&) { closeNote(); });
    noteCard_ = card;
    addChild(card);
}

void MainGame::closeNote() {
    auto card = std::move(noteCard_);
    noteCard_.reset();
    if (card && card->parent()) card->parent()->removeChild(card.get());
    if (World::mode == HELP) resumeAllObjects();
}

void MainGame::presentKey() { LevelPickups::showingKey(*this); }
