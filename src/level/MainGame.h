#pragma once
// One playable level: the collision picture, artwork and backdrop, the hero, the enemies, items,
// containers, traps and scenery, the shots and effects, the panel and the touch controls, each
// kept in a collection by kind; and the per-frame update that moves them all.
//
// Index:
//   settings(), placement tables    - LevelSettings, filled by each level (Desert, City, Forest, Castle)
//   construction, attach, build     - MainGame.cpp
//   frame loop, contacts            - FramePasses.cpp (eFrame)
//   services for world objects      - addEnemyBullet, addAcc, addTempItems, addOtherItem, ...
//   in-level events                 - "bulletExploded", "enemyDie", "itemCollected",
//                                     "getSpecialItem", "doorReady", "removeExplosion"
//   the parts it owns               - lifecycle(), pickups(), drops(), camera(), playerInput(),
//                                     touchControls(), collision(); the state dump's LevelState
//
// World coordinates: x right, y down, origin at the level's top-left; the level object itself is
// moved by the camera (its x, y is the world offset, 0 or negative), the panel and the touch
// controls are moved back by the same amount so that they stay still in the window.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/LevelClass.h"
#include "level/LevelSettings.h"
#include "level/HitBox.h"
#include "level/MapCollision.h"
#include "level/PlacementRow.h"
#include "game/World.h"
#include "kit/game/WorldList.h"
#include "level/BroadPhase.h"
#include "runtime/Bitmap.h"
#include "runtime/Geometry.h"

class Background;
class HeroBody;
class Enemy;
class GameItem;
class DoorBase;
class SpecialItem;
class Trap;
class Accessories;
class Bullet;
class GameSprite;
class Mass;
class PlayerInput;
class TouchControls;
class LevelLifecycle;
class LevelPickups;
class LevelCamera;
class LevelDrops;
class LevelState;
class Panel;

class MainGame : public LevelBase, public World, protected LevelSettings {
public:
    // On-screen margins, as fractions of the window.
    static constexpr double ENEMY_MARGIN = 0.2;
    static constexpr double ITEM_MARGIN = 0.2;
    static constexpr double CONTAINER_MARGIN = 0.5;
    static constexpr double TRAP_MARGIN = 0.2;
    static constexpr double SCENERY_MARGIN = 0;
    static constexpr double HERO_SHOT_MARGIN = 0;
    static constexpr double ENEMY_SHOT_MARGIN = 0.5;
    static constexpr double SCREEN_EDGE = 20;
    // Regeneration stops at this many enemies in play.
    static constexpr int MAX_ENEMIES = 10;
    static constexpr double DOOR_X = 30, DOOR_Y = 300;

    explicit MainGame(LevelHost* game = nullptr);
    ~MainGame() override;

    const std::string& levelName() const override { return levelName_; }
    MapCollision& collision() { return collision_; }
    // Mode, view, hero and every collection with each member's class and position.
    void dumpState(nlohmann::json& out) const override;

    // What the level is before its world is built (its constructor sets them). Tests and the
    // tools' bare levels tune them before building.
    const LevelSettings& settings() const { return *this; }
    LevelSettings& settings() { return *this; }

    // The game that runs the level (its music goes on and off with the level's); none in tests.
    LevelHost* host() const { return host_; }
    // The collision picture drawn faintly over the world, in the debug view only.
    const rt::Bitmap* debugMap() const { return debugMap_.get(); }

    // --- Collections ---
private:
    // The world's lists change only in the level's own passes and World services, and in the
    // pickups, which are handed the list of items. Tests and tools that lay out a world by hand
    // write them through this one door (tools/access/LevelAccess.h), which the game never compiles.
    friend class LevelAccess;

    // True while the frame's passes run: removals then wait for the sweep after the passes.
    // Declared before the lists, which read it up to their own end.
    bool inPasses = false;
    std::shared_ptr<HeroBody> hero;
    WorldList<Enemy> enemies{&inPasses};
    WorldList<GameItem> items{&inPasses};
    WorldList<SpecialItem> specialItems{&inPasses};
    std::vector<std::shared_ptr<Trap>> traps;
    std::vector<std::shared_ptr<Accessories>> accessories;
    WorldList<Bullet> heroBullets{&inPasses};
    WorldList<Bullet> bullets{&inPasses};

public:
    // The world's lists, read only (the containers through getSpecialItemList(), the hero
    // through getHero()).
    const WorldList<Enemy>& enemyList() const { return enemies; }
    const WorldList<GameItem>& itemList() const { return items; }
    const std::vector<std::shared_ptr<Trap>>& trapList() const { return traps; }
    const std::vector<std::shared_ptr<Accessories>>& accessoryList() const { return accessories; }
    // The hero's shots and the enemies' shots.
    const WorldList<Bullet>& heroBulletList() const { return heroBullets; }
    const WorldList<Bullet>& bulletList() const { return bullets; }
    // The layer the containers are drawn in: over the items, under the hero.
    rt::Sprite* specialItemsCont() const { return specialItemsCont_.get(); }
    // The exit door, none before the world is built; it is one of the items too.
    DoorBase* door() const { return door_.get(); }

    // The effects: blasts that hurt, loose bodies, and short-lived sprites. They join and leave
    // through the World services only.
    const WorldList<GameSprite>& explosionList() const { return explosionList_; }
    const WorldList<Mass>& otherItems() const { return otherItems_; }
    const WorldList<GameSprite>& tmpItems() const { return tmpItems_; }

    // --- Build steps ---
    virtual void gameSettings() {}
    virtual void buildGame();
    // Enemies again once both mission items are held, as many as the tables have while fewer than
    // MAX_ENEMIES are in play; none in view.
    void regenerateEnemies();
    // The traps of the table, afresh (a reach test lays them again over a stripped level).
    void createTraps();

    // --- Running ---
    virtual void startGameScreen();
    virtual void gameRun();
    bool running() const { return running_; }
    // The attempt ended with the hero walking into the door with both mission items.
    bool completed() const { return completed_; }
    // One game frame.
    void eFrame();
    // One frame of a loose item in play: terrain, then a fire it fell into (the item pass runs it
    // for those on screen; the coin-drop test for coins thrown all over the level).
    void moveLooseItem(GameItem& item);

    // --- Services for world objects (World) ---
    HeroBody* getHero() const override { return hero.get(); }
    void heroDie() override;
    void addEnemyBullet(const std::shared_ptr<Bullet>& bullet, double px, double py) override;
    void addEnemy(const std::shared_ptr<Enemy>& enemy, double px, double py) override;
    void addItem(const std::shared_ptr<GameItem>& item, double px, double py) override;
    std::shared_ptr<rt::DisplayObject> create(const std::string& cls, double px, double py,
                                              const std::vector<double>& args = {}) override;
    void addAcc(const std::shared_ptr<rt::DisplayObject>& item, double px, double py) override;
    void addExplosion(const std::shared_ptr<GameSprite>& blast, double px, double py) override;
    void addTempItems(const std::shared_ptr<GameSprite>& sprite) override;
    void removeTempItems(GameSprite* sprite) override;
    void addOtherItem(const std::shared_ptr<Mass>& body) override;
    void removeOtherItem(Mass* body) override;
    void addFireBall() override;
    void addStone() override;
    bool isEmptyPoint(double px, double py) const override { return !collision_.hitTestMap(px, py); }
    bool hitTestSpecialItems(double px, double py) override { return collision_.hitTestSpecialItems(px, py); }
    const WorldList<SpecialItem>& getSpecialItemList() const override { return specialItems; }
    bool onTheScreen(const rt::DisplayObject& obj, double margin = 0) const override;
    void addPoint(int points, double px, double py) override;
    void pauseAllObjects();
    void resumeAllObjects();
    void gameOver(bool completed, bool silent = false) override;

    // --- Lifecycle (level/LevelLifecycle: pause, notes, the key's presentation, the exit question) ---
    // The hero entered the door with the key and the lamp.
    virtual void levelCompleted() { gameOver(true); }
    void backToMain() override;
    void backToMainConfirm(bool yes) override;
    LevelLifecycle& lifecycle() const { return *lifecycle_; }
    // What the hero gains: every collectible's consequences, the exit key, the extra life.
    LevelPickups& pickups() const { return *pickups_; }
    // What enemies leave and containers release.
    LevelDrops& drops() const { return *drops_; }
    LevelCamera& camera() const { return *camera_; }
    // The HUD panel, none before the world is built.
    Panel* getPanel() const { return panel_.get(); }

    // --- Map collision ---
    void getNextY(Mass& body);
    void getNextX(Mass& body);
    void objHitMap(Mass& body);

    // --- Contacts ---
    // The hit box in world units, none while absent; two objects touch when theirs overlap.
    static std::optional<rt::Rect> hitBox(const GameSprite& obj) { return HitBox::of(obj); }
    static bool touching(const GameSprite& a, const GameSprite& b) { return HitBox::touching(a, b); }

    // --- In-level events ---
    void removeBullet(Bullet& bullet);
    virtual void removeEnemy(Enemy& enemy);
    virtual void getSpecialItem(SpecialItem& container);
    virtual void doorReady();
    void removeExplosion(GameSprite& explosion);

    // Keys, touch buttons and pad become hero actions here.
    PlayerInput& playerInput() const { return *input_; }
    TouchControls* touchControls() const { return controls_.get(); }

protected:
    // The common construction steps, after the level's settings; each level's constructor runs it.
    void construct();
    virtual void levelAdded();
    virtual void levelRemoved();
    // The keyboard joins 1 s after the hero came out of the door.
    virtual void connectKeyboard();
    // Refreshes the direction flags from the joystick (touch build).
    virtual void readJoystick();
    // Puts the door and the hero on the level's own start point.
    void placeDoor(double px, double py);
    // Loads the level's collision picture and artwork by the level's name.
    void loadMaps();

    std::string levelName_ = "game";
    std::unique_ptr<PlayerInput> input_;
    std::unique_ptr<TouchControls> controls_;
    std::unique_ptr<LevelLifecycle> lifecycle_;
    std::unique_ptr<LevelPickups> pickups_;
    std::unique_ptr<LevelDrops> drops_;
    std::unique_ptr<LevelCamera> camera_;
    std::unique_ptr<LevelState> state_;

private:
    void loadBackground();
    void createItems();
    void createAcc();
    void createHero();
    void createEnemies(bool regenerate = false);
    // The touch pad and buttons, in the phone variant.
    void createvirtualBtns();
    void startFrameLoop();
    void stopFrameLoop();
    template <class T>
    std::shared_ptr<T> make(const PlacementRow& row);
    void subscribeEvents();
    void moveHero();
    void moveHeroBullets();
    void moveEnemyBullets();
    void moveEnemies();
    void moveItems();
    void moveOthers();
    void updateTraps();
    void updateExplosions();
    void updateScenery();
    void advanceTemps();
    void sweepCollections();
    Trap* firstTrapTouching(const GameSprite& body);
    // The traps' hit boxes, taken once a frame before the passes: traps do not move during them.
    void refreshTrapBoxes();
    std::vector<std::optional<rt::Rect>> trapBoxes_;
    BroadPhase trapGrid_;
    // The targets of the hero's shots, taken when the shots pass begins and again after anything a
    // shot did to a target (a hit may throw an enemy or open a container).
    void refreshShotTargets();
    BroadPhase enemyGrid_, containerGrid_;
    std::vector<std::optional<rt::Rect>> targetBoxes_;
    bool shotTargetsStale_ = true;

    WorldList<GameSprite> explosionList_{&inPasses};
    WorldList<Mass> otherItems_{&inPasses};
    WorldList<GameSprite> tmpItems_{&inPasses};
    std::shared_ptr<DoorBase> door_;
    std::shared_ptr<Panel> panel_;
    std::shared_ptr<rt::Sprite> specialItemsCont_;
    LevelHost* host_ = nullptr;
    std::shared_ptr<rt::Bitmap> debugMap_;
    std::shared_ptr<rt::Bitmap> foreground_;
    MapCollision collision_;
    bool running_ = false;
    bool removed_ = false;
    bool completed_ = false;
};
