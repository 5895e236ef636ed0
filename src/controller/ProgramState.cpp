/*
 * Assigns start-up values to the static fields of several classes and empties the number store,
 * the analytics state and the pending delays.
 */
#include "controller/ProgramState.h"

#include "controller/TezrinGame.h"
#include "ads/Ads.h"
#include "data/GameData.h"
#include "data/GameValues.h"
#include "data/GameFlags.h"
#include "game/World.h"
#include "game/enemy/Enemy.h"
#include "kit/Delayer.h"
#include "kit/analytics/GA.h"
#include "kit/game/GameSprite.h"

void ProgramState::reset() {
    World::step = 0;
    World::mode = World::PLAY;
    // GameSprite has a mode of its own beside World's, so both are set.
    GameSprite::mode = World::PLAY;
    GameFlags::debug = GameFlags::quickPlay = GameFlags::allowCheat = GameFlags::followMouse = false;
    GameValues::mute = false;
    GameValues::touchInput = false;
    TezrinGame::scoreServiceFailed = false;
    TezrinGame::totalScore().set(0);
    Enemy::count = 0;
    Ads::SERVICE_ADS_ENABLED = false;
    Ads::portalEnabled = false;
    Ads::adNetworkConnected = false;
    // Must come before TezrinGame::create, which stores lives, fireballs and score totals here.
    GameData::clear();
    GA::resetForTests();
    Delayer::cleanUp();
}
