#pragma once
// A spring box: cannot be broken; every 5.7 to 6.7 s (its own rhythm) it springs for 700 ms,
// hopping up itself and launching whatever lands on it meanwhile.
#include <memory>

#include "game/item/SpecialItem.h"
#include "kit/Delayer.h"
#include "runtime/Timer.h"

class SpringBox : public SpecialItem {
public:
    static constexpr const char* SHEET = "spring_box";
    static constexpr int INTERVAL = 50;
    static constexpr int intervalTime = 5000;
    static constexpr int topTime = 700;
    static constexpr double HOP = 200;
    static constexpr double LAUNCH = 500;

    explicit SpringBox(World* level = nullptr);
    ~SpringBox() override;
    bool isSpringing() const override { return springing; }
    void hit(Bullet&) override {}
    // The spring's period in ms (intervalTime + topTime + this box's own share).
    double period() const { return timer_ ? timer_->delay() : 0; }
    void spring();

protected:
    void spriteAdded(rt::Event& e) override;
    void spriteRemoved(rt::Event& e) override;

private:
    void shut();
    bool springing = false;
    std::unique_ptr<rt::Timer> timer_;
    Delayer::Handle shutCall_ = 0;
};
