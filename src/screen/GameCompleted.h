#pragma once
// Shown once over the finished level map: congratulations and the total of the best scores.
// "Submit score" and the back button both just close it (the map's "submit" sends the total).
#include "screen/Instruction.h"

class MButton;

class GameCompleted : public Instruction {
public:
    static constexpr int OPEN_DELAY_MS = 600;
    static std::shared_ptr<GameCompleted> make();
    MButton* submitButton() { return submit_.get(); }
    bool closing() const { return closing_; }

protected:
    void attached() override;
    void fillContent() override;

private:
    void clicked(rt::Event& e);
    std::shared_ptr<MButton> submit_;
    bool closing_ = false;
};
