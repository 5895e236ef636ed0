// The level's frame: one measured step, then the passes in their fixed order (hero, hero shots,
// enemy shots, enemies, items (the door among them), other bodies, traps, harmful blasts, scenery,
// camera, temporary sprites), then the sweep of what left the world during the passes.
#include <optional>

#include "level/MainGame.h"
#include "level/LevelCamera.h"
#include "level/LevelLifecycle.h"
#include "level/LevelPickups.h"
#include "level/PlayerInput.h"
#include "data/GameValues.h"
#include "game/HeroBody.h"
#include "game/HurtsHero.h"
#include "game/bullets/Bullet.h"
#include "game/enemy/Enemy.h"
#include "game/item/Accessories.h"
#include "game/item/DoorBase.h"
#include "game/item/GameItem.h"
#include "game/item/SpecialItem.h"
#include "game/trap/Trap.h"
#include "runtime/Assert.h"
#include "runtime/Runtime.h"

// ---------------------------------------------------------------------------------------------
// Frame loop

bool MainGame::onTheScreen(const rt::DisplayObject& obj, double margin) const {
    const double mx = GameValues::gameWidth * margin, my = GameValues::gameHeight * margin;
    const double sx = obj.x + x, sy = obj.y + y;
    return !(sx > GameValues::gameWidth + mx + SCREEN_EDGE || sx < -mx - SCREEN_EDGE ||
             sy > GameValues::gameHeight + my + SCREEN_EDGE || sy < -my - SCREEN_EDGE);
}

void MainGame::refreshTrapBoxes() {
    trapBoxes_.clear();
    for (auto& t : traps) trapBoxes_.push_back(HitBox::of(*t));
    trapGrid_.build(trapBoxes_);
}

Trap* MainGame::firstTrapTouching(const GameSprite& body) {
    if (traps.empty()) return nullptr;
    if (trapGrid_.size() != traps.size()) refreshTrapBoxes();
    const auto box = HitBox::of(body);
    if (!box) return nullptr;
    const std::size_t i = trapGrid_.firstTouching(*box);
    return i == BroadPhase::NONE ? nullptr : traps[i].get();
}

void MainGame::refreshShotTargets() {
    targetBoxes_.clear();
    for (std::size_t k = 0, n = enemies.slots(); k < n; ++k) targetBoxes_.push_back(HitBox::of(*enemies.slot(k)));
    enemyGrid_.build(targetBoxes_);
    targetBoxes_.clear();
    for (std::size_t k = 0, n = specialItems.slots(); k < n; ++k)
        targetBoxes_.push_back(HitBox::of(*specialItems.slot(k)));
    containerGrid_.build(targetBoxes_);
    shotTargetsStale_ = false;
}

namespace {
// Offers `hit` every slot below `slots` whose target box overlaps the shot, in slot order, as a walk
// of the whole list would. A hit may move anything (the target is thrown, a container opens, the
// shot explodes), so after each one the boxes are taken again and the walk goes on after that slot.
template <class Refresh, class Hit>
void hitInSlotOrder(BroadPhase& targets, const Bullet& shot, std::size_t slots, Refresh&& refresh, Hit&& hit) {
    std::size_t from = 0;
    for (bool again = true; again;) {
        again = false;
        const auto box = HitBox::of(shot);
        if (!box) return;
        for (const std::uint32_t k : targets.touching(*box)) {
            if (k < from) continue;
            if (k >= slots) break;
            from = k + 1;
            if (hit(k)) {
                refresh();
                again = true;
                break;
            }
        }
    }
}
}  // namespace

void MainGame::eFrame() {
    measureFrame(rt::getTimer());
    readJoystick();
    TZ_ASSERT(!inPasses, "the frame passes never nest: a pass must not run a frame");
    TZ_ASSERT(hero || lifecycle_->state() != LevelLifecycle::PLAYING, "the hero exists while the level plays");
    if (World::mode == PLAY) {
        inPasses = true;
        refreshTrapBoxes();
        moveHero();
        moveHeroBullets();
        moveEnemyBullets();
        moveEnemies();
        moveItems();
        moveOthers();
        updateTraps();
        updateExplosions();
        updateScenery();
        camera_->follow();
        advanceTemps();
        inPasses = false;
    }
    sweepCollections();
}

void MainGame::sweepCollections() {
    enemies.sweep();
    items.sweep();
    specialItems.sweep();
    heroBullets.sweep();
    bullets.sweep();
    explosionList_.sweep();
    otherItems_.sweep();
    tmpItems_.sweep();
}

void MainGame::moveHero() {
    if (!hero) return;
    auto keep = hero;
    getNextY(*hero);
    hero->update();
    hero->setDir(input_->left() ? Mass::LEFT : input_->right() ? Mass::RIGHT : "");
    hero->droop(input_->down());
    getNextX(*hero);
    hero->update();
    if (Trap* t = firstTrapTouching(*hero)) t->touchHero(*hero);
    if (!door_ || !hero) return;
    if (touching(*hero, *door_)) {
        if (door_->isReady()) pickups_->atDoor();
    } else {
        door_->leaveHero();
    }
}

// Each pass walks its list as it stood when the pass began: members let go during the walk are
// skipped, members added during it wait for the next frame.
void MainGame::moveHeroBullets() {
    shotTargetsStale_ = true;
    for (std::size_t i = 0, n = heroBullets.slots(); i < n; ++i) {
        Bullet* b = heroBullets.slot(i);
        if (!heroBullets.holds(b)) continue;
        getNextX(*b);
        getNextY(*b);
        b->update();
        b->setRotation();
        // Every overlapping target is hit, even after the first one made the shot explode.
        const auto refresh = [this] { refreshShotTargets(); };
        const std::size_t ne = enemies.slots();
        if (shotTargetsStale_ || enemyGrid_.size() != ne) refresh();
        hitInSlotOrder(enemyGrid_, *b, ne, refresh, [&](std::size_t k) {
            Enemy* e = enemies.slot(k);
            if (!enemies.holds(e) || !e->enabled || !touching(*e, *b)) return false;
            b->explode();
            e->hit(*b);
            return true;
        });
        const std::size_t ns = specialItems.slots();
        if (containerGrid_.size() != ns) refresh();
        hitInSlotOrder(containerGrid_, *b, ns, refresh, [&](std::size_t k) {
            SpecialItem* s = specialItems.slot(k);
            if (!specialItems.holds(s) || !touching(*s, *b)) return false;
            b->explode();
            s->hit(*b);
            return true;
        });
        if (!onTheScreen(*b, HERO_SHOT_MARGIN)) b->explode(true);
    }
}

void MainGame::moveEnemyBullets() {
    for (std::size_t i = 0, n = bullets.slots(); i < n; ++i) {
        Bullet* b = bullets.slot(i);
        if (!bullets.holds(b)) continue;
        getNextX(*b);
        getNextY(*b);
        b->update();
        b->setRotation();
        if (hero && touching(*b, *hero)) {
            hero->touchEnemy(*b);
            b->touchHero();
        } else if (!onTheScreen(*b, ENEMY_SHOT_MARGIN)) {
            b->explode(true);
        }
    }
}

void MainGame::moveEnemies() {
    for (std::size_t i = 0, n = enemies.slots(); i < n; ++i) {
        Enemy* e = enemies.slot(i);
        if (!enemies.holds(e)) continue;
        // Far from the view an enemy hangs where it is.
        if (!onTheScreen(*e, ENEMY_MARGIN)) continue;
        getNextX(*e);
        getNextY(*e);
        e->update();
        e->runAI();
        if (hero && e->enabled && touching(*e, *hero)) {
            e->touchHero();
            if (hero) hero->touchEnemy(*e);
        }
        if (!enemies.holds(e)) continue;
        if (Trap* t = firstTrapTouching(*e)) e->touchTrap(*t);
    }
}

void MainGame::moveLooseItem(GameItem& item) {
    collision_.moveYThenX(item, dTime);
    if (item.role() == GameItem::Role::Door) return;  // the door comes down where it stands
    if (Trap* t = firstTrapTouching(item)) t->touchItem(item);
}

void MainGame::moveItems() {
    for (std::size_t i = 0, n = items.slots(); i < n; ++i) {
        GameItem* it = items.slot(i);
        if (!items.holds(it)) continue;
        if (hero && touching(*it, *hero)) {
            it->touchHero();
            if (!items.holds(it)) continue;
        }
        if (it->fixed)
            it->updateFrame(World::step);
        else if (onTheScreen(*it, ITEM_MARGIN))
            moveLooseItem(*it);
    }
    for (std::size_t i = 0, n = specialItems.slots(); i < n; ++i) {
        SpecialItem* s = specialItems.slot(i);
        if (specialItems.holds(s) && onTheScreen(*s, CONTAINER_MARGIN)) collision_.moveYThenX(*s, dTime);
    }
}

void MainGame::moveOthers() {
    for (std::size_t i = 0, n = otherItems_.slots(); i < n; ++i) {
        Mass* o = otherItems_.slot(i);
        if (otherItems_.holds(o)) collision_.moveYThenX(*o, dTime);
    }
}

void MainGame::updateTraps() {
    for (auto& t : traps) {
        if (onTheScreen(*t, TRAP_MARGIN))
            t->resume();
        else
            t->pause();
    }
}

void MainGame::updateExplosions() {
    if (!hero) return;
    const auto heroBox = HitBox::of(*hero);
    if (!heroBox) return;
    for (std::size_t i = 0, n = explosionList_.slots(); i < n; ++i) {
        GameSprite* blast = explosionList_.slot(i);
        if (!explosionList_.holds(blast)) continue;
        auto* hurts = dynamic_cast<HurtsHero*>(blast);
        if (!hurts) continue;
        // The damage area is the blast's hit box: it grows and shrinks, and is gone once shrunk
        // to nothing, though the pictures still fade.
        const std::optional<rt::Rect> area = HitBox::of(*blast);
        if (area && area->intersects(*heroBox)) hero->touchEnemy(*hurts);
    }
}

void MainGame::updateScenery() {
    for (auto& a : accessories) a->update(onTheScreen(*a, SCENERY_MARGIN));
}

void MainGame::advanceTemps() {
    for (std::size_t i = 0, n = tmpItems_.slots(); i < n; ++i) {
        GameSprite* t = tmpItems_.slot(i);
        if (tmpItems_.holds(t)) t->updateFrame(World::step);
    }
}
