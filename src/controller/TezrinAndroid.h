#pragma once
// The phone build's controller: the same flow, with touch input, the picture stretched to the
// screen, no analytics, no leaderboard connection, and silence and a frozen game while in the
// background.
#include "controller/TezrinGame.h"

class TezrinAndroid : public TezrinGame {
public:
    static std::shared_ptr<TezrinAndroid> create();
    void connectToScoreService() override {}
    void deactivated();
    void activated();

protected:
    void construct() override;
    void added() override;
    std::shared_ptr<Intro> makeIntro() override;
};
