/*
 * Builds a level's world from its placement tables, connects its parts and takes it down again.
 * Being added to the stage leads to the start screen; gameRun() then builds the objects, starts
 * the frame loop and subscribes to the events by which objects report a hit, a death or a pickup.
 * Each event handler takes the object out of its list and the display tree and passes the
 * consequences to the pickups, the drops or the bullet itself. gameOver() stops input, frames and
 * events but leaves the world standing; levelRemoved() empties it. An object in play is usually
 * held twice, by a typed list and by the display tree, and has to leave both.
 */
#include "level/MainGame.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "data/GameValues.h"
#include "data/GameFlags.h"
#include "data/GameData.h"
#include "game/HeroBody.h"
#include "game/Panel.h"
#include "level/LevelCamera.h"
#include "level/LevelDrops.h"
#include "level/LevelLifecycle.h"
#include "level/LevelPickups.h"
#include "level/LevelState.h"
#include "level/PlayerInput.h"
#include "level/TouchControls.h"
#include "level/WorldObjectRegistry.h"
#include "game/backgrounds/Background.h"
#include "game/bullets/Bullet.h"
#include "game/enemy/Enemy.h"
#include "game/item/Accessories.h"
#include "game/item/DoorBase.h"
#include "game/item/GameItem.h"
#include "game/item/SpecialItem.h"
#include "game/trap/Trap.h"
#include "kit/Delayer.h"
#include "runtime/Runtime.h"

namespace {
// Only the addresses count. Three separate objects have three different addresses although each
// holds 0, so the listeners of one group can be dropped without touching the others.
const char kSelf = 0, kEvents = 0, kFrame = 0;
const void* const SELF = &kSelf;  // attach / detach of the level itself
const void* const EVENTS = &kEvents;  // the in-level events, while the level runs
const void* const FRAME = &kFrame;  // the frame loop

// Null and an object without a parent are both accepted, so detaching twice does no harm.
void detach(rt::DisplayObject* obj) {
    if (obj && obj->parent()) obj->parent()->removeChild(obj);
}
}  // namespace

// The parts receive *this while the level is still being constructed. The list of items is
// declared before them and already exists, but later members such as collision_ and the effect
// lists do not, so a part's constructor may keep the reference but must not use those.
MainGame::MainGame(LevelHost* game)
    : World(),
      input_(std::make_unique<PlayerInput>(*this)),
      lifecycle_(std::make_unique<LevelLifecycle>(*this)),
      pickups_(std::make_unique<LevelPickups>(*this, items)),
      drops_(std::make_unique<LevelDrops>(*this)),
      camera_(std::make_unique<LevelCamera>(*this)),
      state_(std::make_unique<LevelState>(*this)) {
    on(rt::ev::ADDED_TO_STAGE, SELF, [this](rt::Event& e) {
        if (e.target == this) levelAdded();
    });
    host_ = game;
    // Collects the containers' boxes anew at each call, so one that has moved or left the list is
    // not remembered. A container without a hit box at the moment is left out and blocks nothing.
    collision_.setSpecialItems([this](std::vector<SolidBox>& out) {
        specialItems.forEach([&out](const std::shared_ptr<SpecialItem>& s) {
            auto box = HitBox::of(*s);
            if (box) out.push_back({*box, s->y, s.get(), s->isSpringing()});
        });
    });
    // Any body may be passed in; only a Bullet explodes, others are left alone.
    collision_.explodeProjectile = [](Mass& body) {
        if (auto* b = dynamic_cast<Bullet*>(&body)) b->explode();
    };
}

MainGame::~MainGame() = default;

// Run from a level's constructor, where a virtual call reaches no further than the class being
// constructed: gameSettings() finds that level's override but not one in a class derived from it.
// Score and coins start again from 0 with each constructed level.
void MainGame::construct() {
    gameSettings();
    GameData::store("score", 0);
    GameData::store("coins", 0);
    // The desktop build has no touch screen; the phone build's level says otherwise.
    touchScreen = false;
}

// Needs levelName_, mapWidth and mapHeight set beforehand. A picture of another size is only
// reported on the error stream, and loading goes on with the level's own size as the bounds.
void MainGame::loadMaps() {
    auto& assets = rt::Runtime::get().assets();
    auto mapData = assets.bitmap(levelName_ + "_map");
    if (mapData->width() != int(mapWidth) || mapData->height() != int(mapHeight))
        std::cerr << "MainGame: collision picture '" << levelName_ << "_map' is " << mapData->width() << " x "
                  << mapData->height() << ", the level is " << mapWidth << " x " << mapHeight << "\n";
    collision_.setMap(*mapData);
    collision_.mapWidth = mapWidth;
    collision_.mapHeight = mapHeight;
    // The packed mask is all the rules need; the picture itself stays only to be seen in debug.
    if (GameFlags::debug) debugMap_ = std::make_shared<rt::Bitmap>(mapData);
    // The local reference is dropped before the release, so this function no longer keeps the
    // picture in memory.
    mapData.reset();
    assets.release(levelName_ + "_map");
    auto art = assets.bitmap(levelName_ + "_art");
    art->discardAfterUpload = true;  // only ever drawn: the texture is enough
    foreground_ = std::make_shared<rt::Bitmap>(art);
}

// Removes its own listener first, so a level is started once even if it is put on the stage again.
void MainGame::levelAdded() {
    off(rt::ev::ADDED_TO_STAGE, SELF);
    on(rt::ev::REMOVED_FROM_STAGE, SELF, [this](rt::Event& e) {
        if (e.target == this) levelRemoved();
    });
    // Read before the start screen runs, so a change of the flag during that call does not alter
    // the choice made below.
    const bool quick = GameFlags::quickPlay;
    startGameScreen();
    // The start screen has been told the level's own threshold.
    if (quick) numCoinsToGetKey = 2;
}

void MainGame::startGameScreen() { lifecycle_->startGameScreen(); }

// The order matters: the world is complete before the first frame can run, and the lifecycle is
// told last, when frames and listeners are in place. An event sent while the world is being built
// finds no listener of the level yet.
void MainGame::gameRun() {
    buildGame();
    resumeAllObjects();
    startFrameLoop();
    subscribeEvents();
    World::mode = PLAY;
    lifecycle_->gameRun();
}

void MainGame::startFrameLoop() {
    running_ = true;
    on(rt::ev::ENTER_FRAME, FRAME, [this](rt::Event&) { eFrame(); });
}

void MainGame::stopFrameLoop() {
    running_ = false;
    off(rt::ev::ENTER_FRAME, FRAME);
}

// Everything is registered under EVENTS, so a single offAll ends it in gameOver() and
// levelRemoved(). A target of an unexpected type turns into null in the cast and is ignored.
void MainGame::subscribeEvents() {
    on(Bullet::BULLET_EXPLODED, EVENTS, [this](rt::Event& e) {
        if (auto* b = dynamic_cast<Bullet*>(e.target)) removeBullet(*b);
    });
    on(Enemy::ENEMY_DIE, EVENTS, [this](rt::Event& e) {
        if (auto* en = dynamic_cast<Enemy*>(e.target)) removeEnemy(*en);
    });
    on(GameItem::ITEM_COLLECTED, EVENTS, [this](rt::Event& e) {
        if (auto* it = dynamic_cast<GameItem*>(e.target)) pickups_->collected(*it);
    });
    on(SpecialItem::GET_SPECIAL_ITEM, EVENTS, [this](rt::Event& e) {
        if (auto* s = dynamic_cast<SpecialItem*>(e.target)) getSpecialItem(*s);
    });
    on(DoorBase::DOOR_READY, EVENTS, [this](rt::Event&) { doorReady(); });
    on("removeExplosion", EVENTS, [this](rt::Event& e) {
        if (auto* o = dynamic_cast<GameSprite*>(e.target)) removeExplosion(*o);
    });
}

// Until the input has joined, the touch callbacks and readJoystick() do nothing, so the hero
// cannot be steered before this has run.
void MainGame::connectKeyboard() {
    input_->join();
    input_->touchScreen = touchScreen;
    lifecycle_->wireInput(*input_);
    input_->addKeyboardListeners();
}

// Without touch input no controls are made and readJoystick() returns at once. Otherwise this
// overrides the false set in construct(), and connectKeyboard() later hands the new value to the
// input.
void MainGame::createvirtualBtns() {
    if (!GameValues::touchInput) return;
    touchScreen = true;
    controls_ = std::make_unique<TouchControls>();
    controls_->attach(*this);
    auto toInput = [](TouchControls::Button b) {
        return b == TouchControls::Button::A ? PlayerInput::Button::A
            : b == TouchControls::Button::B  ? PlayerInput::Button::B
                                             : PlayerInput::Button::C;
    };
    // toInput is captured by copy because the callback outlives this function.
    controls_->onPress = [this, toInput](TouchControls::Button b) {
        if (input_->joined()) input_->vTouchBegin(toInput(b));
    };
    controls_->onRelease = [this, toInput](TouchControls::Button b) {
        if (input_->joined()) input_->vTouchEnd(toInput(b));
    };
    // The camera receives each control's place as it is now, ox and oy for the buttons, x and y
    // for the pad, so the controls must be attached before this point.
    std::vector<LevelCamera::Control> still;
    for (auto b : {TouchControls::Button::A, TouchControls::Button::B, TouchControls::Button::C}) {
        auto& vb = controls_->button(b);
        still.push_back({controls_->buttonPtr(b), vb.ox, vb.oy, false});
    }
    auto pad = controls_->padPtr();
    still.push_back({pad, pad->x, pad->y, true});
    camera_->keepStill(std::move(still));
}

void MainGame::readJoystick() {
    if (!controls_ || !input_->joined()) return;
    input_->setPad(controls_->left(), controls_->right(), controls_->down());
    input_->updateVirtualBtnStat();
}

// The result is stored before anything else, so completed() is already right when the lifecycle
// reacts. Frames and events have stopped by then, and nothing more can be collected or hit through
// them.
void MainGame::gameOver(bool completed, bool silent) {
    completed_ = completed;
    input_->removeKeyboardListeners();
    stopFrameLoop();
    offAll(EVENTS);
    lifecycle_->gameOver(completed, silent);
}

// ---------------------------------------------------------------------------------------------
// Build

template <class T>
std::shared_ptr<T> MainGame::make(const PlacementRow& row) {
    // The result may be null when no object of type T comes back; each caller here tests for it
    // and goes on without the object.
    return WorldObjectRegistry::createAs<T>(*this, row);
}

// Children added later are drawn over earlier ones, so this order is also the layering. The door
// must exist before the hero, who takes his position from it, and the hero before the enemies, who
// are given a pointer to him.
void MainGame::buildGame() {
    loadBackground();
    if (debugMap_) {
        addChild(debugMap_);
        debugMap_->visible = GameFlags::debug;
        debugMap_->alpha = GameFlags::debug ? 0.2 : 1;
    }
    createItems();
    if (GameFlags::quickPlay)
        for (auto& it : items)
            if (it->name == "Lamp") {
                // x and nextX, y and nextY are set in pairs wherever a moving body is placed, so
                // that its first pass does not start from an old next position.
                it->x = it->nextX = 200;
                it->y = it->nextY = 100;
            }
    createAcc();
    // The door is kept twice, as door_ for direct access and among the items, so whatever walks
    // the items meets it too.
    door_ = make<DoorBase>({"Door", DOOR_X, DOOR_Y, {}});
    if (door_) {
        addChild(door_);
        door_->x = door_->nextX = DOOR_X;
        door_->y = door_->nextY = DOOR_Y;
        items.push_back(door_);
    }
    createHero();
    createEnemies();
    createTraps();
    heroBullets.clear();
    panel_ = WorldObjectRegistry::createAs<Panel>(*this, "Panel");
    if (panel_) addChild(panel_);
    explosionList_.clear();
    bullets.clear();
    createvirtualBtns();
}

void MainGame::loadBackground() {
    if (background) addChild(background);
    if (foreground_) addChild(foreground_);
}

void MainGame::createItems() {
    items.clear();
    for (const auto& row : itemPos) {
        auto it = make<GameItem>(row);
        if (!it) continue;
        it->x = it->nextX = row.x;
        it->y = it->nextY = row.y;
        items.push_back(it);
        addChild(it);
    }
    // The layer is made once and reused by a later build.
    if (!specialItemsCont_) specialItemsCont_ = std::make_shared<rt::Sprite>();
    addChild(specialItemsCont_);
    specialItems.clear();
    for (const auto& row : specialItemPos) {
        auto s = make<SpecialItem>(row);
        if (!s) continue;
        s->x = s->nextX = row.x;
        s->y = s->nextY = row.y;
        specialItems.push_back(s);
        specialItemsCont_->addChild(s);
    }
}

void MainGame::createAcc() {
    for (const auto& row : accessoriesPos) {
        auto a = make<Accessories>(row);
        if (!a) continue;
        a->x = row.x;
        a->y = row.y;
        accessories.push_back(a);
        addChild(a);
    }
}

// Only creates and places the hero; doorReady() draws him later. Lives and fireballs come from the
// stored game data, not from the level's settings. Without a door the default door position is
// used.
void MainGame::createHero() {
    hero = make<HeroBody>({"Tezrin", 0, 0, {}});
    if (!hero) return;
    hero->setLives(GameData::retrieve("lives"));
    hero->setFireBalls(GameData::retrieve("initFireballs"));
    const double px = door_ ? door_->x : DOOR_X, py = door_ ? door_->y : DOOR_Y;
    hero->x = hero->nextX = px;
    hero->y = hero->nextY = py;
}

// Adds to the list without clearing it, so enemies still alive stay when more are generated.
// Positions are cut to whole numbers toward zero: 412.7 becomes 412.
void MainGame::createEnemies(bool regenerate) {
    for (const auto& row : enemyPos) {
        auto e = make<Enemy>(row);
        if (!e) continue;
        e->x = e->nextX = std::trunc(row.x);
        e->y = e->nextY = std::trunc(row.y);
        e->setHero(hero.get());
        enemies.push_back(e);
        addChild(e);
        if (!regenerate) continue;
        // Regenerated enemies drop nothing, and none appears in front of the player.
        e->clearContents();
        // The enemy is placed first and taken back if it stands within the view widened by the
        // margin. The local pointer keeps it alive after take(), so it can still be detached.
        if (onTheScreen(*e, ENEMY_MARGIN)) {
            enemies.take(e.get());
            detach(e.get());
        }
    }
}

void MainGame::createTraps() {
    traps.clear();
    for (const auto& row : trapPos) {
        auto t = make<Trap>(row);
        if (!t) continue;
        t->x = t->nextX = row.x;
        t->y = t->nextY = row.y;
        traps.push_back(t);
        addChild(t);
    }
}

// The limit is tested once, before the whole table is laid: with a count of 9 and 8 rows, up to 8
// more enemies join.
void MainGame::regenerateEnemies() {
    if (Enemy::count >= MAX_ENEMIES) return;
    createEnemies(true);
}

// The hero moves along because createHero() put him at the door's former position. Before the
// world is built both are null and nothing happens, so call this after buildGame().
void MainGame::placeDoor(double px, double py) {
    if (door_) {
        door_->x = door_->nextX = px;
        door_->y = door_->nextY = py;
    }
    if (hero) {
        hero->x = hero->nextX = px;
        hero->y = hero->nextY = py;
    }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle steps that the level engine needs to run on its own

void MainGame::doorReady() {
    // The hero enters the display tree here. His position is taken from the door again, since the
    // door may have been moved after he was created.
    if (!hero || !door_) return;
    addChild(hero);
    hero->x = hero->nextX = door_->x;
    hero->y = hero->nextY = door_->y;
    hero->intro();
    // The level may be gone when the second is over. The weak pointer is tried first, so removed_
    // is read only on a level that still exists, and a level already off the stage does not
    // connect its keyboard.
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    Delayer::delay(1000, [self, this] {
        if (self.lock() && !removed_) connectKeyboard();
    });
    door_->hide();
    lifecycle_->doorReady();
}

// Input, frames and listeners are stopped before the lists are emptied, so no pass or handler
// meets a half-cleared world. removed_ also holds back the keyboard connection that doorReady()
// may have pending.
void MainGame::levelRemoved() {
    off(rt::ev::REMOVED_FROM_STAGE, SELF);
    input_->removeKeyboardListeners();
    if (controls_) controls_->hide();
    removed_ = true;
    lifecycle_->detached();
    stopFrameLoop();
    offAll(EVENTS);
    if (hero) detach(hero.get());
    hero.reset();
    detach(background.get());
    detach(foreground_.get());
    detach(debugMap_.get());
    // The level's big pictures go back to the disk until the next attempt.
    rt::Runtime::get().assets().releaseLazy();
    for (auto& e : enemies) detach(e.get());
    enemies.clear();
    for (auto& it : items) detach(it.get());
    items.clear();
    for (auto& s : specialItems) detach(s.get());
    specialItems.clear();
    for (auto& blast : explosionList_) detach(blast.get());
    explosionList_.clear();
    for (auto& b : bullets) detach(b.get());
    bullets.clear();
}

// ---------------------------------------------------------------------------------------------
// Services

void MainGame::addEnemyBullet(const std::shared_ptr<Bullet>& bullet, double px, double py) {
    // The add services ignore null, so a caller can pass on the result of a failed creation
    // unchecked.
    if (!bullet) return;
    bullet->x = bullet->nextX = px;
    bullet->y = bullet->nextY = py;
    bullets.push_back(bullet);
    addChild(bullet);
}

// The enemy gets a plain pointer to the present hero, or null if there is none.
void MainGame::addEnemy(const std::shared_ptr<Enemy>& enemy, double px, double py) {
    if (!enemy) return;
    enemy->setHero(hero.get());
    enemies.push_back(enemy);
    addChild(enemy);
    enemy->x = enemy->nextX = px;
    enemy->y = enemy->nextY = py;
}

void MainGame::addItem(const std::shared_ptr<GameItem>& item, double px, double py) {
    if (!item) return;
    addChild(item);
    item->x = item->nextX = px;
    item->y = item->nextY = py;
    items.push_back(item);
}

std::shared_ptr<rt::DisplayObject> MainGame::create(const std::string& cls, double px, double py,
                                                    const std::vector<double>& args) {
    return WorldObjectRegistry::create(cls, *this, {cls, px, py, args});
}

// Placed and drawn by addAcc(), then listed, so that it stays in play until its "removeExplosion"
// event or the level's removal.
void MainGame::addExplosion(const std::shared_ptr<GameSprite>& blast, double px, double py) {
    if (!blast) return;
    addAcc(blast, px, py);
    explosionList_.push_back(blast);
}

// The text shows the points alone while the total is kept in the game data: 20 points on a score
// of 150 show "20" and store 170.
void MainGame::addPoint(int points, double px, double py) {
    pickups_->floatText(std::to_string(points), px, py);
    GameData::store("score", GameData::retrieve("score") + points);
}

void MainGame::heroDie() { lifecycle_->heroDie(); }
void MainGame::backToMain() { lifecycle_->backToMain(); }
void MainGame::backToMainConfirm(bool yes) { lifecycle_->backToMainConfirm(yes); }

// Draws the object without entering it in any list, not even the accessories; the level will not
// find it again when it clears its collections.
void MainGame::addAcc(const std::shared_ptr<rt::DisplayObject>& item, double px, double py) {
    if (!item) return;
    item->x = px;
    item->y = py;
    addChild(item);
}

void MainGame::addTempItems(const std::shared_ptr<GameSprite>& sprite) {
    if (!sprite) return;
    addChild(sprite);
    tmpItems_.push_back(sprite);
}

// Detached before it leaves the list: the list's reference still holds the sprite while its parent
// lets go of it.
void MainGame::removeTempItems(GameSprite* sprite) {
    detach(sprite);
    tmpItems_.take(sprite);
}

void MainGame::addOtherItem(const std::shared_ptr<Mass>& body) {
    if (!body) return;
    otherItems_.push_back(body);
    addChild(body);
}

void MainGame::removeOtherItem(Mass* body) {
    detach(body);
    otherItems_.take(body);
}

// Nothing is thrown while paused or without a hero. The lifecycle is told last, so a shot that
// could not be created is not reported as thrown.
void MainGame::addFireBall() {
    if (World::mode == PAUSE || !hero) return;
    auto b = make<Bullet>({"FireBall", hero->x, hero->y, {}});
    if (!b) return;
    addChild(b);
    heroBullets.push_back(b);
    lifecycle_->fireBallThrown();
}

// Like addFireBall(), but the lifecycle is not told of a stone.
void MainGame::addStone() {
    if (World::mode == PAUSE || !hero) return;
    auto b = make<Bullet>({"Stone", hero->x, hero->y, {}});
    if (!b) return;
    addChild(b);
    heroBullets.push_back(b);
}

// Sets two static flags and leaves the frame listener in place, so running() stays true during a
// pause.
void MainGame::pauseAllObjects() {
    World::mode = PAUSE;
    GameSprite::mode = PAUSE;
}

void MainGame::resumeAllObjects() {
    World::mode = PLAY;
    GameSprite::mode = PLAY;
    rt::Runtime::get().tweens().resumeAll();
}

// ---------------------------------------------------------------------------------------------
// Map collision: the level's passes run with this frame's step.

void MainGame::getNextY(Mass& body) { collision_.getNextY(body, dTime); }
void MainGame::getNextX(Mass& body) { collision_.getNextX(body, dTime); }
void MainGame::objHitMap(Mass& body) { collision_.objHitMap(body); }

// ---------------------------------------------------------------------------------------------
// In-level events

void MainGame::removeBullet(Bullet& bullet) {
    // Only the first explosion of a projectile removes it and leaves its effect.
    auto b = heroBullets.take(&bullet);
    // A projectile is in one of the two lists at most, so the second is tried only when the first
    // has none. A repeated event finds neither and ends here.
    if (!b) b = bullets.take(&bullet);
    if (!b) return;
    detach(b.get());
    // The reference returned by take() keeps the bullet alive after it was detached, so its
    // position can still be read for the effect.
    if (!b->noExplosion) b->leaveEffect(*this, b->x, b->y);
}

// The list and the parent may hold the last references, so an extra one keeps the blast alive
// until both steps are done. The blast must be owned by a shared pointer, or shared_from_this()
// throws.
void MainGame::removeExplosion(GameSprite& explosion) {
    auto keep = std::static_pointer_cast<GameSprite>(explosion.shared_from_this());
    detach(&explosion);
    explosionList_.take(&explosion);
}

// take() gives null for an enemy no longer listed, so a second death event yields no second drop.
// The drops are handled while the enemy is still in the display tree.
void MainGame::removeEnemy(Enemy& enemy) {
    auto keep = enemies.take(&enemy);
    if (!keep) return;
    drops_->enemyDied(enemy);
    detach(&enemy);
}

// Follows the same order as removeEnemy(): a container opens once, and its contents are released
// before it is detached.
void MainGame::getSpecialItem(SpecialItem& container) {
    auto keep = specialItems.take(&container);
    if (!keep) return;
    drops_->containerBroke(container);
    detach(&container);
}


// ---------------------------------------------------------------------------------------------
// State dump

void MainGame::dumpState(nlohmann::json& out) const {
    // The base class writes first, then the level's state adds its keys to the same object.
    LevelBase::dumpState(out);
    state_->dump(out);
}
