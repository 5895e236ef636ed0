// A help sign's note goes through the level's lifecycle, which owns the note card, its dark cover
// and the reading state.
#include "game/item/Help.h"
#include "game/item/Note.h"
#include "level/LevelLifecycle.h"
#include "level/MainGame.h"

void MainGame::showNote(const std::shared_ptr<Help>& note) {
    if (note) showHelp(note->getTitle(), note->getContent());
}

Note* MainGame::noteCard() const { return lifecycle_->note(); }
