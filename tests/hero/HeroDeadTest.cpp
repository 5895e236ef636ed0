// A dead hero stays dead: later contacts cost no lives and the count never goes below 0.
#include "HeroFixture.h"

namespace {
struct DeathCase {
    const char* name;
    int damage;
    bool burn;
    int livesBefore;
};
void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }

class HeroDeadTest : public HeroTest, public ::testing::WithParamInterface<DeathCase> {
protected:
    void touch(int damage, bool burn) {
        auto src = std::make_shared<FakeHurt>(hero->x + 10, damage);
        hero->touchEnemy(*src, burn);
    }
};

TEST_P(HeroDeadTest, LaterHitsAreIgnored) {
    const DeathCase& c = GetParam();
    hero->setLives(c.livesBefore);
    touch(c.damage, c.burn);
    ASSERT_EQ(deaths, 1);
    const int livesAfterDeath = hero->getLives();
    EXPECT_EQ(livesAfterDeath, std::max(0, c.livesBefore - 1));
    const double health = hero->getHealth();
    // The world goes on around the body (the shield is long over): every contact must miss.
    for (int i = 0; i < 20; ++i) {
        runFor(3100);
        touch(1, false);
        touch(20, true);
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(hero->getLives(), livesAfterDeath);
    EXPECT_DOUBLE_EQ(hero->getHealth(), health);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroDeadTest,
                         ::testing::Values(DeathCase{"Fire", 20, true, 3}, DeathCase{"BigHit", 20, false, 3},
                                           DeathCase{"LastLife", 20, false, 1}, DeathCase{"NoLivesLeft", 20, false, 0}),
                         [](const auto& p) { return std::string(p.param.name); });
}  // namespace
