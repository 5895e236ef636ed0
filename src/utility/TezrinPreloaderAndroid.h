#pragma once
// The phone build's loading screen: invisible while loading, then starts the phone controller.
#include "utility/TezrinPreloader.h"

class TezrinPreloaderAndroid : public TezrinPreloader {
public:
    TezrinPreloaderAndroid() {
        mainClassName = "TezrinAndroid";
        visible = false;
    }
    void completed() override {
        TezrinPreloader::completed();
        visible = true;
    }
};
