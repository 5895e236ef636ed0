#pragma once
// The mobile interstitial-advertising service. No adverts exist here: it
// remembers its publisher key and fetches, and is never ready.
#include <string>

namespace svc {

class Interstitials {
public:
    virtual ~Interstitials() = default;
    virtual void setPublisherKey(const std::string& key) { publisherKey_ = key; }
    virtual void fetch() { ++fetches_; }
    virtual bool isReady() const { return false; }
    virtual void show() {}

    bool hasPublisherKey() const { return !publisherKey_.empty(); }
    int fetches() const { return fetches_; }

private:
    std::string publisherKey_;
    int fetches_ = 0;
};

}  // namespace svc
